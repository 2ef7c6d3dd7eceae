#include "tools/tableimport/phone_dat_reader.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "text/encoding.h"

namespace movaro::tableimport {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kEntrySize = 9;
constexpr char kFieldSeparator = '|';
constexpr std::size_t kRecordFields = 4;

constexpr std::array<std::string_view, 9> kCarriers = {
    "", "移动", "联通", "电信", "电信虚拟", "联通虚拟", "移动虚拟", "广电", "广电虚拟"};

// Returns the little-endian uint32 at `offset`, which the caller has checked lies inside.
std::uint32_t Uint32At(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

// A record's fields as the rows need them.
struct Record {
  std::string province;
  std::string city;
  std::string area_code;
};

// A record that could not be read: its rule and message.
struct RecordProblem {
  std::string rule;
  std::string message;
};

// Reads the record at `offset` of the records area `records` (bytes 8 to the index).
std::variant<Record, RecordProblem> ReadRecord(std::string_view bytes, std::size_t offset,
                                               std::size_t index_offset,
                                               const text::Converter& converter) {
  const std::string where = "the record at offset " + std::to_string(offset);
  if (offset < kHeaderSize || offset >= index_offset) {
    return RecordProblem{"record", where + " lies outside the records (bytes 8 to " +
                                       std::to_string(index_offset) + ")"};
  }
  if (offset > kHeaderSize && bytes[offset - 1] != '\0') {
    return RecordProblem{"record", where + " is inside another record"};
  }
  const std::string_view area = bytes.substr(offset, index_offset - offset);
  const std::size_t nul = area.find('\0');
  if (nul == std::string_view::npos) {
    return RecordProblem{"record", where + " has no NUL before the index"};
  }
  std::string text;
  if (converter.Append(area.substr(0, nul), text) != text::ConversionProblem::kNone) {
    return RecordProblem{"encoding", where + " is not valid UTF-8 text"};
  }
  std::array<std::string, kRecordFields> fields;
  std::size_t count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t bar = text.find(kFieldSeparator, start);
    if (count < kRecordFields) fields[count] = text.substr(start, bar - start);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (count + 1 != kRecordFields) {
    return RecordProblem{"record", where + " has " + std::to_string(count + 1) +
                                       " fields, not 4 (province|city|zip|area code)"};
  }
  for (const auto& [name, value] :
       {std::pair<const char*, const std::string&>{"province", fields[0]},
        {"city", fields[1]},
        {"area code", fields[3]}}) {
    if (value.empty())
      return RecordProblem{"empty-field",
                           "the " + std::string(name) + " of " + where + " is empty"};
  }
  return Record{fields[0], fields[1], fields[3]};
}

}  // namespace

SourceTable ReadPhoneDat(std::string_view bytes) {
  SourceTable table;
  if (bytes.size() < kHeaderSize) {
    table.problems.push_back({0, "header",
                              std::to_string(bytes.size()) +
                                  " bytes: shorter than the 8 bytes of version and index offset",
                              true});
    return table;
  }
  const std::size_t index_offset = Uint32At(bytes, 4);
  if (index_offset < kHeaderSize || index_offset > bytes.size() ||
      (bytes.size() - index_offset) % kEntrySize != 0) {
    table.problems.push_back({0, "header",
                              "the index at offset " + std::to_string(index_offset) +
                                  " does not lie in whole " +
                                  "9-byte entries between byte 8 and the end of the file (" +
                                  std::to_string(bytes.size()) + " bytes)",
                              true});
    return table;
  }

  const text::Converter converter(text::Charset::kUtf8, text::Charset::kUtf8,
                                  text::Replacement::kFail);
  // Many entries share a record: each is read once.
  std::map<std::size_t, std::variant<Record, RecordProblem>> records;
  std::size_t number = 0;
  // The family's lookups search the index by halves, so an index out of order answers
  // wrongly there; the import sorts the rows, and says so.
  std::uint32_t last_prefix = 0;
  std::size_t unsorted = 0;
  std::string first_unsorted;
  for (std::size_t at = index_offset; at < bytes.size(); at += kEntrySize) {
    ++number;
    const std::uint32_t prefix = Uint32At(bytes, at);
    if (number > 1 && prefix < last_prefix && unsorted++ == 0) {
      first_unsorted = "entry " + std::to_string(number) + " (" + std::to_string(prefix) +
                       ") follows " + std::to_string(last_prefix);
    }
    last_prefix = prefix;
    const std::size_t record_offset = Uint32At(bytes, at + 4);
    const auto carrier = static_cast<unsigned char>(bytes[at + 8]);
    auto record = records.find(record_offset);
    if (record == records.end()) {
      record =
          records.emplace(record_offset, ReadRecord(bytes, record_offset, index_offset, converter))
              .first;
    }
    if (const auto* problem = std::get_if<RecordProblem>(&record->second)) {
      table.problems.push_back({number, problem->rule, problem->message});
      continue;
    }
    if (carrier == 0 || carrier >= kCarriers.size()) {
      table.problems.push_back(
          {number, "carrier", "carrier byte " + std::to_string(carrier) + " is not 1 to 8"});
      continue;
    }
    const Record& fields = std::get<Record>(record->second);
    table.rows.push_back({number, std::to_string(prefix), fields.area_code, fields.province,
                          fields.city, std::string(kCarriers[carrier]), ""});
  }
  if (unsorted > 0) {
    table.notes.push_back(
        "the index is not in ascending order of prefix (" + std::to_string(unsorted) +
        " entries out of order, the first: " + first_unsorted + "); the imported table is sorted");
  }
  return table;
}

}  // namespace movaro::tableimport
