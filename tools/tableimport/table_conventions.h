#ifndef MOVARO_TOOLS_TABLEIMPORT_TABLE_CONVENTIONS_H_
#define MOVARO_TOOLS_TABLEIMPORT_TABLE_CONVENTIONS_H_

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How the table spells what outside tables spell in many ways: provinces, cities and
// carriers, and which area codes a city may have. All texts are UTF-8.
namespace movaro::tableimport {

// A carrier as a record's card type carries it: the carrier word (移动, 联通, 电信 or
// 广电) and what follows it before 卡 (虚拟 for a virtual operator, else nothing).
struct CarrierForm {
  std::string word;
  std::string brand;

  friend bool operator==(const CarrierForm&, const CarrierForm&) = default;
};

// Returns the carrier form of `text`: 移动, 联通, 电信 or 广电, alone or followed by 虚拟;
// nullopt for any other text.
std::optional<CarrierForm> ParseCarrier(std::string_view text);

// The texts that the conventions are made of.
struct ConventionFiles {
  std::string names_table;  // a table in the table's own format (GBK): its cities and codes
  std::string cities;       // the generator's cities.txt: short names
  std::string renames;      // the generator's renames.txt: current names
  std::string area_codes;   // the generator's area_codes.txt: its curated codes
};

// Returns the files of the names table `names_table` and of cities.txt, renames.txt and
// area_codes.txt in the generator's data `data_dir`; nullopt, with the path of the first
// that cannot be read in `unreadable`, when one cannot be read.
std::optional<ConventionFiles> ReadConventionFiles(const std::filesystem::path& names_table,
                                                   const std::filesystem::path& data_dir,
                                                   std::string& unreadable);

// Where a row's city goes: the name that records carry, and, for a seat or county-level
// city named in place of its prefecture whose row has another area code than the
// prefecture's, that prefecture (the import does not guess where such a row belongs).
struct CityName {
  std::string name;
  std::string unmatched_prefecture;
};

// How records name provinces and cities, and the map from city to area code that a row's
// code is checked against. Besides its files, it follows the import's own name rules,
// embedded from tools/tableimport/data/ (name_rules.h).
class TableConventions {
 public:
  // Knows the provinces only; cities stay as a file has them and no code is checked.
  TableConventions();

  // Knows the cities of `files.names_table` and their codes, the short names of cities.txt,
  // the current names of renames.txt and the import's old_names.txt, the seats of seats.txt,
  // the current divisions of the checker, and the codes of area_codes.txt and of the import's
  // division_area_codes.txt. Throws std::runtime_error naming the line of a file that cannot
  // be read.
  explicit TableConventions(const ConventionFiles& files);

  // Returns the province value of the table for `spelling`: the value itself, its short
  // name, the short name with 省 or 市, or an autonomous region's full name (广西 and
  // 广西壮族自治区 give 广西省, 内蒙古自治区 gives 内蒙古); nullopt for any other text.
  std::optional<std::string> Province(std::string_view spelling) const;

  // Returns the city that a row under the province value `province` naming `city` with
  // `area_code` goes under. The name is spelled as the table or the division list spells it
  // (广州 gives 广州市, 西宁市 gives 西宁, 三亚 gives 三亚市, 延边朝鲜族自治州 gives 延边,
  // 陵水黎族自治县 gives 陵水), an old name gives the current one (襄樊 gives 襄阳市, 思茅
  // gives 普洱市), and a seat or county-level city goes under its prefecture when the
  // code is the prefecture's (海拉尔 with 0470 gives 呼伦贝尔市, 奎屯 with 0999 伊犁; 奎屯
  // with its own 0992 stays 奎屯市). Anything else stays as the file has it.
  CityName City(std::string_view province, std::string_view city, std::string_view area_code) const;

  // Returns the cities that the map gives `area_code` when it gives it to other cities
  // only, not to `province`'s `city` (深圳市 for 南宁市 and 0755), as "province city" joined
  // by commas, at most three and then "..."; nullopt when the map gives it to this city, or
  // to no city at all: then the file's code stands.
  std::optional<std::string> OtherCitiesOfAreaCode(std::string_view province, std::string_view city,
                                                   std::string_view area_code) const;

  // Returns the codes that the map gives `province`'s `city`, joined by " or "; "" when it
  // knows none.
  std::string AreaCodesOf(std::string_view province, std::string_view city) const;

  // Returns the card type of a record under the province value `province` whose file gives
  // none: the province's short name, the carrier word, the brand and 卡 (新疆电信卡,
  // 北京联通虚拟卡).
  std::string CardType(std::string_view province, const CarrierForm& carrier) const;

 private:
  using CityKey = std::pair<std::string, std::string>;  // province value, name

  // Returns `city` under `province` spelled as the table spells it, by the names it knows
  // before any rename.
  std::string SpelledCity(std::string_view province, std::string_view city) const;

  // Returns the current name of `city` under `province`, or `city` when it has not changed.
  std::string CurrentCity(std::string_view province, const std::string& city) const;

  // Adds `name`, a city that records may carry under `province`.
  void AddKnownCity(const std::string& province, const std::string& name);

  // Adds `code` to the codes of `city`.
  void AddAreaCode(const CityKey& city, const std::string& code);

  // Returns whether `code` is among the codes of `city`.
  bool HasAreaCode(const CityKey& city, std::string_view code) const;

  std::map<std::string, std::string, std::less<>> provinces_;    // spelling to value
  std::map<std::string, std::string, std::less<>> short_names_;  // value to short name
  std::map<CityKey, std::string> full_names_;                    // cities.txt: full to short
  std::map<CityKey, std::string> current_names_;                 // old name to the current one
  std::map<CityKey, std::string> seats_;                         // seat to its prefecture
  std::set<CityKey> known_names_;                        // the table's cities and the divisions
  std::map<CityKey, std::string> known_stems_;           // stem of a known city to its spelling
  std::map<CityKey, std::set<std::string>> area_codes_;  // city to its codes
  std::map<std::string, std::vector<CityKey>, std::less<>> code_cities_;  // code to its cities
};

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_TABLE_CONVENTIONS_H_
