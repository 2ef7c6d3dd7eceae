#include "tools/record/prefix_record.h"

#include <algorithm>
#include <array>

#include "movaro.h"

namespace movaro::record {
namespace {

// No byte of a GBK or UTF-8 character other than its own single byte is a comma (GBK's
// second bytes start at 0x40), so every comma byte separates two fields.
constexpr char kSeparator = ',';

}  // namespace

bool IsPrefix(std::string_view text) {
  return text.size() == MOVARO_KEY_LENGTH &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t FieldCount(std::string_view line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), kSeparator)) + 1;
}

std::optional<PrefixRecord> ParsePrefixRecord(std::string_view line) {
  std::array<std::string_view, kFieldCount> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < kFieldCount; ++i) {
    const std::size_t comma = line.find(kSeparator, start);
    if (comma == std::string_view::npos) return std::nullopt;
    fields[i] = line.substr(start, comma - start);
    start = comma + 1;
  }
  fields.back() = line.substr(start);
  if (fields.back().find(kSeparator) != std::string_view::npos) return std::nullopt;
  return PrefixRecord{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                      std::string(fields[3]), std::string(fields[4])};
}

std::string FormatPrefixRecord(const PrefixRecord& record) {
  std::string line = record.prefix;
  for (const std::string* field :
       {&record.area_code, &record.province, &record.city, &record.card_type}) {
    line += kSeparator;
    line += *field;
  }
  return line;
}

}  // namespace movaro::record
