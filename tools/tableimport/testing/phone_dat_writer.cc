#include "tools/tableimport/testing/phone_dat_writer.h"

#include <charconv>
#include <map>

#include "tools/record/table_file_io.h"

namespace movaro::tableimport::testing {

void AppendUint32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string MakePhoneDat(const std::vector<PhoneDatEntry>& entries, std::string_view version) {
  std::string records;
  std::map<std::string, std::uint32_t> offsets;
  for (const PhoneDatEntry& entry : entries) {
    if (offsets.contains(entry.record)) continue;
    offsets.emplace(entry.record, static_cast<std::uint32_t>(8 + records.size()));
    records += entry.record;
    records += '\0';
  }
  std::string file(version.substr(0, 4));
  file.resize(4, ' ');
  AppendUint32(file, static_cast<std::uint32_t>(8 + records.size()));
  file += records;
  for (const PhoneDatEntry& entry : entries) {
    AppendUint32(file, entry.prefix);
    AppendUint32(file, offsets.at(entry.record));
    file += static_cast<char>(entry.carrier);
  }
  return file;
}

std::optional<std::vector<PhoneDatEntry>> ParsePhoneDatEntries(std::string_view text) {
  std::vector<PhoneDatEntry> entries;
  for (const record::FileLine& file_line : record::SplitLines(text)) {
    const std::string_view line = file_line.bytes;
    if (line.empty()) continue;
    const std::size_t first = line.find(',');
    const std::size_t second = line.find(',', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
    PhoneDatEntry entry;
    unsigned carrier = 0;
    const auto prefix = std::from_chars(line.data(), line.data() + first, entry.prefix);
    const auto byte = std::from_chars(line.data() + first + 1, line.data() + second, carrier);
    if (prefix.ptr != line.data() + first || byte.ptr != line.data() + second || carrier > 255) {
      return std::nullopt;
    }
    entry.carrier = static_cast<unsigned char>(carrier);
    entry.record = line.substr(second + 1);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace movaro::tableimport::testing
