#ifndef MOVARO_TOOLS_TABLEIMPORT_TABLE_CONVENTIONS_H_
#define MOVARO_TOOLS_TABLEIMPORT_TABLE_CONVENTIONS_H_

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

// How the table spells what outside tables spell in many ways: provinces, cities and
// carriers. All texts are UTF-8.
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

// How records name provinces and cities: the province values that the checker knows, and the city
// names of a table in the table's own format (the shipped one, when the import is given no other).
class TableConventions {
 public:
  // Knows the provinces only; cities stay as a file has them.
  TableConventions();

  // Knows the cities of `names_table`, a table in the table's own format (GBK), the short
  // names of `cities_txt`, the generator's cities.txt, and the current names of the cities
  // that `renames_txt`, its renames.txt, lists. Throws std::runtime_error naming the line of a
  // names table, cities.txt or renames.txt that cannot be read.
  TableConventions(std::string_view names_table, std::string_view cities_txt,
                   std::string_view renames_txt);

  // Returns the province value of the table for `spelling`: the value itself, its short
  // name, the short name with 省 or 市, or an autonomous region's full name (广西 and
  // 广西壮族自治区 give 广西省, 内蒙古自治区 gives 内蒙古); nullopt for any other text.
  std::optional<std::string> Province(std::string_view spelling) const;

  // Returns the city name that the table uses for `city` under the province value
  // `province`: the short name of cities.txt for a full name, the table's spelling where it
  // knows the city with or without a final 市, 地区, 盟 or 州 (广州 gives 广州市, 西宁市 gives
  // 西宁), else `city` as it is; a name since changed gives the current one (襄樊 and 襄樊市
  // give 襄阳市).
  std::string City(std::string_view province, std::string_view city) const;

  // Returns the card type of a record under the province value `province` whose file gives
  // none: the province's short name, the carrier word, the brand and 卡 (新疆电信卡,
  // 北京联通虚拟卡).
  std::string CardType(std::string_view province, const CarrierForm& carrier) const;

 private:
  using CityKey = std::pair<std::string, std::string>;  // province value, name

  // Returns `city` under `province` spelled as the table spells it, by the names it knows
  // before any rename.
  std::string SpelledCity(std::string_view province, std::string_view city) const;

  // Adds `name`, a city of the table under `province`.
  void AddTableCity(const std::string& province, const std::string& name);

  std::map<std::string, std::string, std::less<>> provinces_;    // spelling to value
  std::map<std::string, std::string, std::less<>> short_names_;  // value to short name
  std::map<CityKey, std::string> full_names_;                    // cities.txt: full to short
  std::map<CityKey, std::string> current_names_;                 // renames.txt: old to new
  std::set<CityKey> table_names_;                // the table's cities as it spells them
  std::map<CityKey, std::string> table_cities_;  // stem of a table city to its spelling
};

}  // namespace movaro::tableimport

#endif  // MOVARO_TOOLS_TABLEIMPORT_TABLE_CONVENTIONS_H_
