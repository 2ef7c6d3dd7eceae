#include "tools/tablecheck/table_statistics.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "tools/tablecheck/gbk_names.h"

namespace movaro::tablecheck {
namespace {

// The figures of the reference table.
constexpr std::size_t kReferenceRecords = 174495;
constexpr std::size_t kReferenceBytes = 7672645;
constexpr std::size_t kReferenceAreaCodes = 333;
constexpr std::size_t kReferenceCities = 357;
constexpr std::size_t kReferenceCardTypes = 433;
constexpr std::size_t kReferenceCombinations = 2872;
constexpr std::size_t kReferenceMinLine = 36;
constexpr std::size_t kReferenceMaxLine = 51;
constexpr std::array<std::pair<std::size_t, std::size_t>, 5> kReferenceLineLengths = {
    {{36, 593}, {48, 1}, {49, 1376}, {50, 0}, {51, 47}}};
constexpr std::array<std::pair<std::string_view, std::size_t>, 22> kReferenceBlocks = {{
    {"130", 9837},  {"131", 10000}, {"132", 9800}, {"133", 9621}, {"134", 8024},  {"135", 10000},
    {"136", 10000}, {"137", 9972},  {"138", 9968}, {"139", 9959}, {"150", 10000}, {"151", 9915},
    {"152", 8073},  {"153", 4560},  {"155", 6854}, {"156", 8633}, {"157", 223},   {"158", 10000},
    {"159", 10000}, {"186", 1430},  {"188", 385},  {"189", 7241},
}};
constexpr std::array<std::pair<std::string_view, std::size_t>, 3> kReferenceCarriers = {
    {{"移动", 106519}, {"联通", 46554}, {"电信", 21422}}};

constexpr int kLabelWidth = 40;
constexpr int kNumberWidth = 12;

// Returns `n` with thousands separators.
std::string Grouped(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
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

// Prints one row: a label, this file's figure and the reference's ("-" when it has none).
void Row(std::ostream& out, std::string_view label, std::optional<std::size_t> ours,
         std::optional<std::size_t> reference) {
  const auto column = [](std::optional<std::size_t> value) {
    std::string text = value ? Grouped(*value) : "-";
    return std::string(std::max<int>(0, kNumberWidth - static_cast<int>(text.size())), ' ') + text;
  };
  out << label << std::string(std::max(1, kLabelWidth - DisplayWidth(label)), ' ') << column(ours)
      << column(reference) << '\n';
}

// Returns the value under `key`, or nullopt.
template <typename Map, typename Key>
std::optional<std::size_t> Find(const Map& map, const Key& key) {
  for (const auto& [k, v] : map) {
    if (k == key) return v;
  }
  return std::nullopt;
}

}  // namespace

void PrintStatistics(std::ostream& out, const std::string& name,
                     const TableStatistics& statistics) {
  const TableStatistics& s = statistics;
  out << "Figures of " << name << " beside the reference table\n";
  out << std::string(kLabelWidth, ' ') << "   this file   reference\n";
  Row(out, "records", s.records, kReferenceRecords);
  Row(out, "bytes", s.bytes, kReferenceBytes);
  Row(out, "distinct area codes", s.area_codes, kReferenceAreaCodes);
  Row(out, "distinct cities", s.cities, kReferenceCities);
  Row(out, "distinct card types", s.card_types, kReferenceCardTypes);
  Row(out, "distinct area code/province/city/card", s.combinations, kReferenceCombinations);
  Row(out, "shortest line (bytes without CR LF)", s.min_line, kReferenceMinLine);
  Row(out, "longest line (bytes without CR LF)", s.max_line, kReferenceMaxLine);
  for (const auto& [length, reference] : kReferenceLineLengths) {
    const auto it = s.per_line_length.find(length);
    Row(out, "lines of " + std::to_string(length) + " bytes",
        it == s.per_line_length.end() ? 0 : it->second, reference);
  }

  out << "records per carrier word\n";
  for (const auto& [word, reference] : kReferenceCarriers) {
    Row(out, "  " + std::string(word), Find(s.per_carrier, word).value_or(0), reference);
  }
  for (const auto& [word, count] : s.per_carrier) {
    if (!Find(kReferenceCarriers, word)) Row(out, "  " + word, count, std::nullopt);
  }

  out << "records per block\n";
  std::map<std::string, std::size_t> blocks = s.per_block;
  for (const auto& [block, reference] : kReferenceBlocks) blocks.try_emplace(std::string(block), 0);
  for (const auto& [block, count] : blocks) {
    Row(out, "  " + block, count, Find(kReferenceBlocks, block));
  }

  out << "records per province (in order of first occurrence)\n";
  for (const auto& [province, count] : s.per_province) {
    std::optional<std::size_t> reference;
    for (const ProvinceName& known : Provinces()) {
      if (known.name.gbk == province) reference = known.reference_records;
    }
    Row(out, "  " + Printable(province), count, reference);
  }
  for (const ProvinceName& known : Provinces()) {
    if (!Find(s.per_province, known.name.gbk)) {
      Row(out, "  " + std::string(known.name.utf8), 0, known.reference_records);
    }
  }
}

}  // namespace movaro::tablecheck
