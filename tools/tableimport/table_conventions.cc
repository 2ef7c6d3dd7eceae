#include "tools/tableimport/table_conventions.h"

#include <array>
#include <set>
#include <stdexcept>

#include "text/encoding.h"
#include "tools/record/prefix_record.h"
#include "tools/record/table_file_io.h"
#include "tools/tablecheck/gbk_names.h"
#include "tools/tablegen/generator_data.h"

namespace movaro::tableimport {
namespace {

constexpr std::string_view kVirtual = "虚拟";

// The full names of the autonomous regions, whose province values are their short names
// (广西 stands as 广西省 in the table).
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kRegionNames = {{
    {"广西壮族自治区", "广西省"},
    {"内蒙古自治区", "内蒙古"},
    {"宁夏回族自治区", "宁夏"},
    {"新疆维吾尔自治区", "新疆"},
    {"西藏自治区", "西藏"},
}};

// The endings of a prefecture's name that a file may give or leave out: 市, 地区, 盟 and 州
// (延边州 and 延边, 海南州 and 海南).
constexpr std::array<std::string_view, 4> kCityEndings = {"市", "地区", "盟", "州"};

// Returns `name` without one of kCityEndings, or `name` when it has none or is no more.
std::string_view Stem(std::string_view name) {
  for (std::string_view ending : kCityEndings) {
    if (name.size() > ending.size() && name.ends_with(ending)) {
      return name.substr(0, name.size() - ending.size());
    }
  }
  return name;
}

// Returns `gbk` as UTF-8, or nullopt when it is not valid GBK.
std::optional<std::string> FromGbk(const text::Converter& converter, std::string_view gbk) {
  std::string utf8;
  if (converter.Append(gbk, utf8) != text::ConversionProblem::kNone) return std::nullopt;
  return utf8;
}

}  // namespace

std::optional<CarrierForm> ParseCarrier(std::string_view text) {
  for (const tablecheck::GbkName& carrier : tablecheck::CarrierWords()) {
    const std::string_view word = carrier.utf8;
    if (text == word) return CarrierForm{std::string(word), ""};
    if (text.size() == word.size() + kVirtual.size() && text.starts_with(word) &&
        text.ends_with(kVirtual)) {
      return CarrierForm{std::string(word), std::string(kVirtual)};
    }
  }
  return std::nullopt;
}

TableConventions::TableConventions() {
  const text::Converter converter(text::Charset::kGbk, text::Charset::kUtf8,
                                  text::Replacement::kFail);
  for (const tablecheck::GbkName& province : tablecheck::Provinces()) {
    const std::string value(province.utf8);
    const std::string short_name = *FromGbk(converter, tablecheck::ShortProvince(province.gbk));
    provinces_.emplace(value, value);
    short_names_.emplace(value, short_name);
    provinces_.emplace(short_name, value);
    // 黑龙江 and 黑龙江省, 北京 and 北京市; of the five without an ending, only 青海 is a
    // province by name.
    if (value.ends_with("市")) provinces_.emplace(short_name + "市", value);
    if (value.ends_with("省") || value == "青海") provinces_.emplace(short_name + "省", value);
  }
  for (const auto& [name, value] : kRegionNames) provinces_.emplace(name, value);
}

TableConventions::TableConventions(std::string_view names_table, std::string_view cities_txt,
                                   std::string_view renames_txt)
    : TableConventions() {
  for (const auto& [key, name] : tablegen::ParseCityNames(cities_txt)) {
    full_names_.emplace(key, name);
  }
  for (const auto& [key, rename] : tablegen::ParseRenames(renames_txt)) {
    current_names_.emplace(key, rename.name);
  }
  const text::Converter converter(text::Charset::kGbk, text::Charset::kUtf8,
                                  text::Replacement::kFail);
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (const auto [number, line] : record::SplitLines(names_table)) {
    const std::optional<record::PrefixRecord> parsed = record::ParsePrefixRecord(line);
    if (!parsed) {
      throw std::runtime_error("line " + std::to_string(number) +
                               " of the names table is not a table record");
    }
    // The fields sit in the record, which goes away; their place in `line` stays.
    const std::size_t province_at = parsed->prefix.size() + parsed->area_code.size() + 2;
    const std::string_view province = line.substr(province_at, parsed->province.size());
    const std::string_view city =
        line.substr(province_at + province.size() + 1, parsed->city.size());
    if (!seen.emplace(province, city).second) continue;
    const std::optional<std::string> province_utf8 = FromGbk(converter, province);
    const std::optional<std::string> city_utf8 = FromGbk(converter, city);
    if (!province_utf8 || !city_utf8) {
      throw std::runtime_error("line " + std::to_string(number) +
                               " of the names table is not valid GBK");
    }
    AddTableCity(*province_utf8, *city_utf8);
  }
}

void TableConventions::AddTableCity(const std::string& province, const std::string& name) {
  table_names_.emplace(province, name);
  const auto [it, added] = table_cities_.emplace(CityKey{province, std::string(Stem(name))}, name);
  // Two cities of one stem under one province: neither is found by its stem.
  if (!added && it->second != name) it->second.clear();
}

std::optional<std::string> TableConventions::Province(std::string_view spelling) const {
  const auto it = provinces_.find(spelling);
  if (it == provinces_.end()) return std::nullopt;
  return it->second;
}

std::string TableConventions::City(std::string_view province, std::string_view city) const {
  const std::string spelled = SpelledCity(province, city);
  // A renamed city, as the records carried it (襄樊市) or by its bare name (襄樊).
  for (const char* ending : {"", "市", "地区"}) {
    const auto current = current_names_.find({std::string(province), spelled + ending});
    if (current != current_names_.end()) return current->second;
  }
  return spelled;
}

std::string TableConventions::SpelledCity(std::string_view province, std::string_view city) const {
  CityKey key{std::string(province), std::string(city)};
  if (const auto full = full_names_.find(key); full != full_names_.end()) return full->second;
  if (table_names_.contains(key)) return key.second;
  // A table city of this name with an ending (广州 as 广州市, 海南 as 海南州), then this name
  // without its ending as a table city (西宁市 as 西宁). Never a name cut first: 广州 is no 广.
  if (const auto known = table_cities_.find(key);
      known != table_cities_.end() && !known->second.empty()) {
    return known->second;
  }
  key.second = Stem(city);
  if (table_names_.contains(key)) return key.second;
  return std::string(city);
}

std::string TableConventions::CardType(std::string_view province,
                                       const CarrierForm& carrier) const {
  const auto it = short_names_.find(province);
  return (it != short_names_.end() ? it->second : std::string(province)) + carrier.word +
         carrier.brand + "卡";
}

}  // namespace movaro::tableimport
