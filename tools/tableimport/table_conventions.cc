#include "tools/tableimport/table_conventions.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "text/encoding.h"
#include "tools/record/prefix_record.h"
#include "tools/record/table_file_io.h"
#include "tools/tablecheck/current_divisions.h"
#include "tools/tablecheck/gbk_names.h"
#include "tools/tablegen/generator_data.h"
#include "tools/tableimport/name_rules.h"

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

// The endings of a division's name that a file may give or leave out: 市, 地区, 盟, 州, 县,
// 林区 and 区 (延边州 and 延边, 海南州 and 海南, 三亚 and 三亚市, 神农架 and 神农架林区).
constexpr std::array<std::string_view, 7> kCityEndings = {"市", "地区", "盟", "州",
                                                          "县", "林区", "区"};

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

// Returns the lines of a rule file that are neither empty nor comments, each split into
// exactly `count` non-empty fields at its commas; throws naming `file` and the line of a
// line of another form.
std::vector<std::vector<std::string>> RuleLines(std::string_view file, std::string_view text,
                                                std::size_t count) {
  std::vector<std::vector<std::string>> lines;
  for (const auto [number, line] : record::SplitLines(text)) {
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t comma = line.find(',', start);
      fields.emplace_back(line.substr(start, comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (fields.size() != count ||
        std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) {
      throw std::runtime_error(std::string(file) + ":" + std::to_string(number) + ": not " +
                               std::to_string(count) + " non-empty fields");
    }
    lines.push_back(std::move(fields));
  }
  return lines;
}

// Returns `cities` as "province city", joined by commas: at most three, then "...".
std::string CityList(const std::vector<std::pair<std::string, std::string>>& cities) {
  std::string list;
  for (std::size_t i = 0; i < cities.size() && i < 3; ++i) {
    list += (i == 0 ? "" : ", ") + cities[i].first + " " + cities[i].second;
  }
  return cities.size() > 3 ? list + ", ..." : list;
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

std::optional<ConventionFiles> ReadConventionFiles(const std::filesystem::path& names_table,
                                                   const std::filesystem::path& data_dir,
                                                   std::string& unreadable) {
  ConventionFiles files;
  for (const auto& [path, text] :
       {std::pair<std::filesystem::path, std::string*>{names_table, &files.names_table},
        {data_dir / "cities.txt", &files.cities},
        {data_dir / "renames.txt", &files.renames},
        {data_dir / "area_codes.txt", &files.area_codes}}) {
    std::optional<std::string> bytes = record::ReadFileBytes(path);
    if (!bytes) {
      unreadable = path.string();
      return std::nullopt;
    }
    *text = *std::move(bytes);
  }
  return files;
}

TableConventions::TableConventions(const ConventionFiles& files) : TableConventions() {
  const NameRuleFiles& rules = EmbeddedNameRules();
  for (const auto& [key, name] : tablegen::ParseCityNames(files.cities)) {
    full_names_.emplace(key, name);
  }
  for (std::string_view renames : {std::string_view(files.renames), rules.old_names}) {
    for (const auto& [key, rename] : tablegen::ParseRenames(renames)) {
      current_names_.emplace(key, rename.name);
    }
  }
  for (const std::vector<std::string>& seat : RuleLines("seats.txt", rules.seats, 4)) {
    seats_.emplace(CityKey{seat[0], seat[1]}, seat[2]);
  }
  const text::Converter converter(text::Charset::kGbk, text::Charset::kUtf8,
                                  text::Replacement::kFail);
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (const auto [number, line] : record::SplitLines(files.names_table)) {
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
    AddKnownCity(*province_utf8, *city_utf8);
    AddAreaCode({*province_utf8, *city_utf8}, parsed->area_code);
  }
  // The divisions that the table does not name, in the names records carry: the official
  // names that cities.txt shortens are found through it.
  for (const auto [number, line] : record::SplitLines(tablecheck::DivisionListBytes())) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    const std::optional<std::string> province = FromGbk(converter, line.substr(0, comma));
    const std::optional<std::string> city = FromGbk(converter, line.substr(comma + 1));
    if (!province || !city || full_names_.contains({*province, *city})) continue;
    if (!known_names_.contains({*province, *city})) AddKnownCity(*province, *city);
  }
  for (const auto& [city, code] : tablegen::ParseAreaCodes(files.area_codes)) {
    AddAreaCode(city, code);
  }
  for (const std::vector<std::string>& line :
       RuleLines("division_area_codes.txt", rules.division_area_codes, 4)) {
    AddAreaCode({line[0], line[1]}, line[2]);
  }
}

void TableConventions::AddKnownCity(const std::string& province, const std::string& name) {
  known_names_.emplace(province, name);
  const auto [it, added] = known_stems_.emplace(CityKey{province, std::string(Stem(name))}, name);
  // Two cities of one stem under one province: neither is found by its stem.
  if (!added && it->second != name) it->second.clear();
}

void TableConventions::AddAreaCode(const CityKey& city, const std::string& code) {
  if (area_codes_[city].insert(code).second) code_cities_[code].push_back(city);
}

bool TableConventions::HasAreaCode(const CityKey& city, std::string_view code) const {
  const auto it = area_codes_.find(city);
  return it != area_codes_.end() && it->second.contains(std::string(code));
}

std::optional<std::string> TableConventions::Province(std::string_view spelling) const {
  const auto it = provinces_.find(spelling);
  if (it == provinces_.end()) return std::nullopt;
  return it->second;
}

CityName TableConventions::City(std::string_view province, std::string_view city,
                                std::string_view area_code) const {
  std::string name = CurrentCity(province, SpelledCity(province, city));
  const CityKey key{std::string(province), name};
  const auto seat = seats_.find({key.first, std::string(Stem(name))});
  if (seat != seats_.end() && HasAreaCode({key.first, seat->second}, area_code)) {
    return {seat->second, {}};
  }
  // A city of its own (奎屯市 with its 0992), or no seat at all.
  if (seat == seats_.end() || known_names_.contains(key) || area_codes_.contains(key)) {
    return {std::move(name), {}};
  }
  return {std::move(name), seat->second};
}

std::optional<std::string> TableConventions::OtherCitiesOfAreaCode(
    std::string_view province, std::string_view city, std::string_view area_code) const {
  if (HasAreaCode({std::string(province), std::string(city)}, area_code)) return std::nullopt;
  const auto others = code_cities_.find(area_code);
  if (others == code_cities_.end()) return std::nullopt;
  return CityList(others->second);
}

std::string TableConventions::AreaCodesOf(std::string_view province, std::string_view city) const {
  std::string codes;
  const auto own = area_codes_.find({std::string(province), std::string(city)});
  if (own == area_codes_.end()) return codes;
  for (const std::string& code : own->second) codes += (codes.empty() ? "" : " or ") + code;
  return codes;
}

std::string TableConventions::CurrentCity(std::string_view province,
                                          const std::string& city) const {
  // A renamed city, as the records carried it (襄樊市) or by its bare name (襄樊).
  for (const char* ending : {"", "市", "地区"}) {
    const auto current = current_names_.find({std::string(province), city + ending});
    if (current != current_names_.end()) return current->second;
  }
  return city;
}

std::string TableConventions::SpelledCity(std::string_view province, std::string_view city) const {
  CityKey key{std::string(province), std::string(city)};
  if (const auto full = full_names_.find(key); full != full_names_.end()) return full->second;
  if (known_names_.contains(key)) return key.second;
  // A known city of this name with an ending (广州 as 广州市, 海南 as 海南州), then this name
  // without its ending as a known city (西宁市 as 西宁). Never a name cut first: 广州 is no 广.
  if (const auto known = known_stems_.find(key);
      known != known_stems_.end() && !known->second.empty()) {
    return known->second;
  }
  key.second = Stem(city);
  if (known_names_.contains(key)) return key.second;
  return std::string(city);
}

std::string TableConventions::CardType(std::string_view province,
                                       const CarrierForm& carrier) const {
  const auto it = short_names_.find(province);
  return (it != short_names_.end() ? it->second : std::string(province)) + carrier.word +
         carrier.brand + "卡";
}

}  // namespace movaro::tableimport
