#include "tools/tablegen/generator_data.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "movaro.h"
#include "tools/record/table_file_io.h"
#include "tools/tablecheck/gbk_names.h"

namespace movaro::tablegen {
namespace {

// One meaningful line of a data file, whole and split at its commas.
struct DataLine {
  // Counted from 1 with skipped lines included, so that an error message points at the line an
  // editor shows.
  int number = 0;
  // Kept beside the fields because a row line of overrides.txt passes its tail on to the record
  // parser with the commas in place.
  std::string text;
  std::vector<std::string> fields;
};

// Returns the lines of `text` that are neither empty nor comments, split at commas.
std::vector<DataLine> DataLines(const std::string& text) {
  std::vector<DataLine> lines;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // getline leaves the CR of a CR LF ending; without this it would stick to the last field, and
    // a blank line would not look empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    DataLine parsed{number, line, {}};
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
      parsed.fields.push_back(line.substr(start, comma - start));
    }
    // The text after the last comma is a field even when it is empty: "a,b," gives "a", "b" and
    // "", and a line without commas gives one field. So a parsed line has at least one field.
    parsed.fields.push_back(line.substr(start));
    lines.push_back(std::move(parsed));
  }
  return lines;
}

// Throws the error for line `line` of data file `file`.
[[noreturn]] void Fail(std::string_view file, int line, const std::string& message) {
  throw GeneratorError(std::string(file) + ":" + std::to_string(line) + ": " + message);
}

// Checks that a line has `count` non-empty fields.
void ExpectFields(std::string_view file, const DataLine& line, std::size_t count) {
  // The count is checked first; once this function returns, callers index the fields up to `count`
  // without further checks.
  if (line.fields.size() != count) {
    // Appended piece by piece: "literal" + std::to_string(...) trips a false -Wrestrict of
    // the 32-bit mingw-w64 GCC 12, which now builds this file for the importer.
    std::string message = "expected ";
    message += std::to_string(count);
    message += " fields, found ";
    message += std::to_string(line.fields.size());
    Fail(file, line.number, message);
  }
  for (const std::string& field : line.fields) {
    if (field.empty()) Fail(file, line.number, "empty field");
  }
}

// Returns whether `text` is made of ASCII digits only and is not empty.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Parses a prefix of MOVARO_KEY_LENGTH digits.
std::uint32_t ParsePrefix(std::string_view file, int line, std::string_view text) {
  std::uint32_t value = 0;
  if (!record::IsPrefix(text)) {
    Fail(file, line,
         "not a " + std::to_string(MOVARO_KEY_LENGTH) + "-digit prefix: " + std::string(text));
  }
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Inserts `value` under `key`, refusing a key that is already there.
template <typename Map>
void InsertOnce(Map& map, typename Map::key_type key, typename Map::mapped_type value,
                std::string_view file, int line) {
  // emplace leaves an existing entry alone and reports false, so the error names the later of two
  // lines with the same key.
  if (!map.emplace(std::move(key), std::move(value)).second) Fail(file, line, "duplicate entry");
}

// Returns the rows of a division list file without its header "code,...", each field
// without the quotes around it.
std::vector<DataLine> CsvRows(std::string_view file, const std::string& text, std::size_t count) {
  std::vector<DataLine> rows = DataLines(text);
  // The header is compared before quotes are removed, so the first column name must stand there
  // unquoted.
  if (rows.empty() || rows.front().fields.front() != "code") Fail(file, 1, "no header line");
  rows.erase(rows.begin());
  for (DataLine& row : rows) {
    for (std::string& field : row.fields) {
      // Quotes come off after the split at commas, so a comma inside quotes still separates
      // fields. The size test keeps a lone quote character from counting as both the opening and
      // the closing one.
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
      }
    }
    // Checked after unquoting, so that a field written as "" is refused as empty.
    ExpectFields(file, row, count);
  }
  return rows;
}

// Fills in the current divisions: a municipality is its own city (its rows are 市辖区 and
// 县); the county-level cities that a province administers itself come from the counties
// file, not from their group row; a division that cities.txt shortens is there in both forms.
void ParseDivisions(const DataFiles& files, GeneratorData& data) {
  std::map<std::string, std::string> provinces;  // code to province value
  for (const DataLine& row : CsvRows("divisions/provinces.csv", files.division_provinces, 2)) {
    const auto* spelling = ProvinceSpelling(data, row.fields[1]);
    if (spelling == nullptr) {
      Fail("divisions/provinces.csv", row.number, "no spelling in provinces.txt");
    }
    provinces[row.fields[0]] = spelling->second;
  }
  const auto province_of = [&provinces](std::string_view file, const DataLine& row,
                                        const std::string& code) {
    const auto it = provinces.find(code);
    if (it == provinces.end()) Fail(file, row.number, "no province of code " + code);
    return it->second;
  };
  std::set<CityKey> divisions;
  for (const DataLine& row : CsvRows("divisions/cities.csv", files.division_cities, 3)) {
    const std::string province = province_of("divisions/cities.csv", row, row.fields[2]);
    const std::string& name = row.fields[1];
    if (name == "市辖区" || name == "县") {
      divisions.emplace(province, province);
    } else if (!name.ends_with("直辖县级行政区划")) {
      divisions.emplace(province, name);
      const auto short_name = data.city_names.find({province, name});
      if (short_name != data.city_names.end()) divisions.emplace(province, short_name->second);
    }
  }
  for (const DataLine& row : CsvRows("divisions/counties.csv", files.division_counties, 4)) {
    const std::string province = province_of("divisions/counties.csv", row, row.fields[3]);
    divisions.emplace(province, row.fields[1]);
    const auto short_name = data.city_names.find({province, row.fields[1]});
    if (short_name != data.city_names.end()) divisions.emplace(province, short_name->second);
  }
  data.divisions.assign(divisions.begin(), divisions.end());
}

}  // namespace

// The result points into `data.provinces`, so it is valid only while that vector is neither
// changed nor destroyed.
const std::pair<std::string, std::string>* ProvinceSpelling(const GeneratorData& data,
                                                            std::string_view text) {
  const std::pair<std::string, std::string>* best = nullptr;
  for (const auto& entry : data.provinces) {
    // The longest match wins whatever the file order: with both "AB" and "ABC" listed, the text
    // "ABCD" gives "ABC". Of equal spellings the first listed stays, because the comparison is
    // strict.
    if (text.starts_with(entry.first) &&
        (best == nullptr || entry.first.size() > best->first.size())) {
      best = &entry;
    }
  }
  return best;
}

std::map<CityKey, std::string> ParseCityNames(std::string_view cities_txt) {
  std::map<CityKey, std::string> city_names;
  for (const DataLine& line : DataLines(std::string(cities_txt))) {
    ExpectFields("cities.txt", line, 3);
    InsertOnce(city_names, {line.fields[0], line.fields[1]}, line.fields[2], "cities.txt",
               line.number);
  }
  return city_names;
}

std::map<CityKey, Rename> ParseRenames(std::string_view renames_txt) {
  std::map<CityKey, Rename> renames;
  for (const DataLine& line : DataLines(std::string(renames_txt))) {
    ExpectFields("renames.txt", line, 4);
    int year = 0;
    const std::string& year_text = line.fields[3];
    // Exactly four digits, so the conversion below can neither fail nor overflow.
    if (year_text.size() != 4 || !AllDigits(year_text)) {
      Fail("renames.txt", line.number, "not a year: " + year_text);
    }
    std::from_chars(year_text.data(), year_text.data() + year_text.size(), year);
    InsertOnce(renames, {line.fields[0], line.fields[1]}, Rename{line.fields[2], year},
               "renames.txt", line.number);
  }
  return renames;
}

std::map<CityKey, std::string> ParseAreaCodes(std::string_view area_codes_txt) {
  std::map<CityKey, std::string> area_codes;
  for (const DataLine& line : DataLines(std::string(area_codes_txt))) {
    ExpectFields("area_codes.txt", line, 3);
    if (!AllDigits(line.fields[2]) || line.fields[2].front() != '0') {
      Fail("area_codes.txt", line.number, "not an area code: " + line.fields[2]);
    }
    InsertOnce(area_codes, {line.fields[0], line.fields[1]}, line.fields[2], "area_codes.txt",
               line.number);
  }
  return area_codes;
}

GeneratorData ParseGeneratorData(const DataFiles& files) {
  GeneratorData data;
  // The checker's province values are the only ones; each is a spelling of itself, and
  // provinces.txt adds the geocoding data's other spellings.
  std::set<std::string, std::less<>> province_values;
  for (const tablecheck::GbkName& province : tablecheck::Provinces()) {
    province_values.emplace(province.utf8);
    data.provinces.emplace_back(province.utf8, province.utf8);
  }
  for (const DataLine& line : DataLines(files.provinces)) {
    ExpectFields("provinces.txt", line, 2);
    if (!province_values.contains(line.fields[1])) {
      Fail("provinces.txt", line.number, line.fields[1] + " is no province value of the table");
    }
    data.provinces.emplace_back(line.fields[0], line.fields[1]);
  }
  data.city_names = ParseCityNames(files.cities);
  ParseDivisions(files, data);
  data.renames = ParseRenames(files.renames);
  for (const DataLine& line : DataLines(files.renames)) {
    const CityKey current{line.fields[0], line.fields[2]};
    if (!std::binary_search(data.divisions.begin(), data.divisions.end(), current)) {
      Fail("renames.txt", line.number,
           current.second + " is no current division of " + current.first);
    }
  }
  data.area_codes = ParseAreaCodes(files.area_codes);
  for (const DataLine& line : DataLines(files.area_code_mergers)) {
    ExpectFields("area_code_mergers.txt", line, 6);
    const std::string& province = line.fields[0];
    for (const std::string& city : {line.fields[1], line.fields[3]}) {
      if (!std::binary_search(data.divisions.begin(), data.divisions.end(),
                              CityKey{province, city})) {
        Fail("area_code_mergers.txt", line.number, city + " is no current division of " + province);
      }
    }
    if (!AllDigits(line.fields[2]) || line.fields[2].front() != '0') {
      Fail("area_code_mergers.txt", line.number, "not an area code: " + line.fields[2]);
    }
    if (data.area_codes.contains({province, line.fields[1]})) {
      Fail("area_code_mergers.txt", line.number,
           "area_codes.txt settles " + line.fields[1] + " already");
    }
    const std::string& kind = line.fields[4];
    if (kind != "fixed-line" && kind != "peers") {
      Fail("area_code_mergers.txt", line.number,
           "the evidence is fixed-line or peers, not " + kind);
    }
    InsertOnce(
        data.mergers, {province, line.fields[1]},
        Merger{line.fields[2], line.fields[3],
               kind == "peers" ? MergerKind::kPeers : MergerKind::kFixedLine, line.fields[5]},
        "area_code_mergers.txt", line.number);
  }
  for (const DataLine& line : DataLines(files.blocks)) {
    ExpectFields("blocks.txt", line, 3);
    const std::string& prefix = line.fields[0];
    if (!AllDigits(prefix) || prefix.size() < 3 || prefix.size() > 4) {
      Fail("blocks.txt", line.number, "not a 3- or 4-digit block: " + prefix);
    }
    const auto carriers = tablecheck::CarrierWords();
    if (std::none_of(carriers.begin(), carriers.end(), [&line](const tablecheck::GbkName& word) {
          return word.utf8 == line.fields[1];
        })) {
      Fail("blocks.txt", line.number, line.fields[1] + " is no carrier word of the table");
    }
    const std::string& family = line.fields[2];
    if (family != "GSM" && family != "CDMA" && family != "-") {
      Fail("blocks.txt", line.number, "family is GSM, CDMA or -, not " + family);
    }
    InsertOnce(data.blocks, prefix, BlockCarrier{line.fields[1], family == "-" ? "" : family},
               "blocks.txt", line.number);
  }
  for (const DataLine& line : DataLines(files.overrides)) {
    if (line.fields.empty() || (line.fields[0] != "row" && line.fields[0] != "gap")) {
      Fail("overrides.txt", line.number, "a line begins with row or gap");
    }
    if (line.fields[0] == "row") {
      ExpectFields("overrides.txt", line, 1 + record::kFieldCount);
      std::optional<record::PrefixRecord> row =
          record::ParsePrefixRecord(std::string_view(line.text).substr(line.fields[0].size() + 1));
      ParsePrefix("overrides.txt", line.number, row->prefix);
      data.fixed_rows.push_back(*std::move(row));
    } else {
      ExpectFields("overrides.txt", line, 3);
      const Gap gap{ParsePrefix("overrides.txt", line.number, line.fields[1]),
                    ParsePrefix("overrides.txt", line.number, line.fields[2])};
      if (gap.first > gap.last) Fail("overrides.txt", line.number, "gap ends before it begins");
      data.gaps.push_back(gap);
    }
  }
  return data;
}

GeneratorData LoadGeneratorData(const std::filesystem::path& dir) {
  const auto read = [&dir](const char* name) {
    std::optional<std::string> bytes = record::ReadFileBytes(dir / name);
    if (!bytes) throw GeneratorError("cannot read " + (dir / name).string());
    return std::move(*bytes);
  };
  return ParseGeneratorData({read("provinces.txt"), read("cities.txt"), read("renames.txt"),
                             read("area_codes.txt"), read("area_code_mergers.txt"),
                             read("blocks.txt"), read("overrides.txt"),
                             read("divisions/provinces.csv"), read("divisions/cities.csv"),
                             read("divisions/counties.csv")});
}

}  // namespace movaro::tablegen
