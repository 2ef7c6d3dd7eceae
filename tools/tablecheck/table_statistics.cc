/*
 * Gathers the figures of a prefix table while its records pass by, then prints them as an aligned
 * report. Add keeps running counts in counts_ and collects distinct values in the sets beside it;
 * Statistics copies the counts and completes them from the sets and the map of line lengths.
 * PrintStatistics needs only the finished figures. Provinces are kept in GBK until they are
 * printed, while labels are measured as UTF-8.
 */
#include "tools/tablecheck/table_statistics.h"

#include <algorithm>

#include "tools/tablecheck/gbk_names.h"

namespace movaro::tablecheck {
namespace {

constexpr int kLabelWidth = 40;
constexpr int kNumberWidth = 12;

// Returns `n` with thousands separators.
std::string Grouped(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come, this one included, make whole groups of
    // three: in 1234567 before the 2 (six left) and before the 5 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Returns the columns that a UTF-8 text takes on a terminal: two for a CJK character.
int DisplayWidth(std::string_view text) {
  int width = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A character counts once, at its lead byte; continuation bytes (0x80 to 0xBF) match no
    // branch. "  联通" is 8 bytes long but 6 columns wide.
    if (byte < 0x80) {
      ++width;
    } else if (byte >= 0xE0) {
      width += 2;
    } else if (byte >= 0xC0) {
      ++width;
    }
  }
  return width;
}

// Prints one row: a label and its figure, right-aligned.
void Row(std::ostream& out, std::string_view label, std::size_t value) {
  const std::string number = Grouped(value);
  // Both counts are clamped because a negative one would turn into a huge string size. A label of
  // 40 columns or more still gets one space.
  out << label << std::string(std::max(1, kLabelWidth - DisplayWidth(label)), ' ')
      << std::string(std::max(0, kNumberWidth - static_cast<int>(number.size())), ' ') << number
      << '\n';
}

}  // namespace

void StatisticsCounter::Add(const record::PrefixRecord& record, std::size_t line_length) {
  ++counts_.records;
  counts_.per_block[record.prefix.substr(0, 3)]++;
  const GbkName* carrier = CarrierWordOf(record.province, record.card_type);
  counts_.per_carrier[carrier == nullptr ? "?" : std::string(carrier->utf8)]++;
  // The size before the append is a new province's position in per_province. For a known province
  // emplace changes nothing and yields the position stored earlier, so the order of first
  // occurrence holds.
  const auto [index, inserted] =
      province_index_.emplace(record.province, counts_.per_province.size());
  if (inserted) counts_.per_province.emplace_back(record.province, 0);
  counts_.per_province[index->second].second++;
  area_codes_.insert(record.area_code);
  cities_.insert(record.city);
  card_types_.insert(record.card_type);
  combinations_.emplace(record.area_code, record.province, record.city, record.card_type);
  counts_.per_line_length[line_length]++;
}

TableStatistics StatisticsCounter::Statistics(std::size_t file_bytes) const {
  // The copy leaves the counter untouched, so more records can be added after a call.
  TableStatistics statistics = counts_;
  statistics.bytes = file_bytes;
  statistics.area_codes = area_codes_.size();
  statistics.cities = cities_.size();
  statistics.card_types = card_types_.size();
  statistics.combinations = combinations_.size();
  // The map is sorted by length, so its two ends are the extremes. Without records it has no ends
  // to read, and both stay 0.
  if (!statistics.per_line_length.empty()) {
    statistics.min_line = statistics.per_line_length.begin()->first;
    statistics.max_line = statistics.per_line_length.rbegin()->first;
  }
  return statistics;
}

void PrintStatistics(std::ostream& out, std::string_view name, const TableStatistics& statistics) {
  const TableStatistics& s = statistics;
  out << "Figures of " << name << '\n';
  Row(out, "records", s.records);
  Row(out, "bytes", s.bytes);
  Row(out, "distinct area codes", s.area_codes);
  Row(out, "distinct cities", s.cities);
  Row(out, "distinct card types", s.card_types);
  Row(out, "distinct area code/province/city/card", s.combinations);
  Row(out, "shortest line (bytes without CR LF)", s.min_line);
  Row(out, "longest line (bytes without CR LF)", s.max_line);
  out << "lines by length (bytes without CR LF)\n";
  for (const auto& [length, count] : s.per_line_length) {
    Row(out, "  " + std::to_string(length), count);
  }
  out << "records per carrier word\n";
  for (const auto& [word, count] : s.per_carrier) Row(out, "  " + word, count);
  out << "records per block\n";
  for (const auto& [block, count] : s.per_block) Row(out, "  " + block, count);
  out << "records per province (in order of first occurrence)\n";
  for (const auto& [province, count] : s.per_province) {
    Row(out, "  " + Printable(province), count);
  }
}

}  // namespace movaro::tablecheck
