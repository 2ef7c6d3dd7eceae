#ifndef MOVARO_TOOLS_TABLEGEN_GENERATOR_DATA_H_
#define MOVARO_TOOLS_TABLEGEN_GENERATOR_DATA_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/record/prefix_record.h"

// The curated data that the table generator reads beside the geocoding data: province
// spellings, city names, area codes, block carriers, fixed rows and gaps. All texts are
// UTF-8.
namespace movaro::tablegen {

// Thrown for a faulty data file and for data that the generator cannot settle.
class GeneratorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The carrier that issues the numbers of a block.
struct BlockCarrier {
  std::string carrier;  // the carrier word of the card type: 移动, 联通, 电信 or 广电
  std::string family;   // GSM or CDMA for the blocks of the shipped table, else empty
};

// A run of prefixes, first to last inclusive, that the table leaves out.
struct Gap {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// A province and a city, as records carry them.
using CityKey = std::pair<std::string, std::string>;

// The current name of a city that the geocoding data names as it was before a change.
struct Rename {
  std::string name;  // as records carry it
  int year = 0;      // of the change
};

// What a merger rests on, and so what the generator can check of it.
enum class MergerKind {
  kFixedLine,  // the fixed-line data lists the city with the city it merged into under the code
  kPeers,      // only the peers' tables give the code: the fixed-line data has nothing to check
};

// A city whose numbers moved to the area code of a neighbour that it merged into.
struct Merger {
  std::string code;                          // the merged code
  std::string merged_into;                   // the city that owns the code
  MergerKind kind = MergerKind::kFixedLine;  // what the evidence is
  std::string evidence;                      // where the merger is recorded
};

// The curated data, parsed.
struct GeneratorData {
  std::vector<std::pair<std::string, std::string>> provinces;  // source spelling, province
  std::map<CityKey, std::string> city_names;     // (province, source name) to the record's name
  std::map<CityKey, Rename> renames;             // (province, short name) to the current one
  std::map<CityKey, std::string> area_codes;     // (province, city) to its area code
  std::map<CityKey, Merger> mergers;             // (province, city) to the code it merged into
  std::map<std::string, BlockCarrier> blocks;    // 3- or 4-digit block prefix to its carrier
  std::vector<record::PrefixRecord> fixed_rows;  // fields in UTF-8
  std::vector<Gap> gaps;
  std::vector<CityKey> divisions;  // the current divisions, with the short names of city_names
};

// The texts of the data files.
struct DataFiles {
  std::string provinces;
  std::string cities;
  std::string renames;
  std::string area_codes;
  std::string area_code_mergers;
  std::string blocks;
  std::string overrides;
  // The division list, as the statistics bureau's codes: provinces, prefecture-level cities
  // and the county-level divisions that the table names.
  std::string division_provinces;
  std::string division_cities;
  std::string division_counties;
};

// Returns the entry of `data.provinces` with the longest spelling that `text` begins with,
// or null: how a description or an official name gives its province value.
const std::pair<std::string, std::string>* ProvinceSpelling(const GeneratorData& data,
                                                            std::string_view text);

// Parses the data files; throws GeneratorError naming the file and line of a faulty line.
GeneratorData ParseGeneratorData(const DataFiles& files);

// Parses cities.txt alone: (province, source name) to the record's name. Throws
// GeneratorError naming a faulty line.
std::map<CityKey, std::string> ParseCityNames(std::string_view cities_txt);

// Parses renames.txt alone, its new names not yet held to the division list: (province, old
// name) to the current one. Throws GeneratorError naming a faulty line.
std::map<CityKey, Rename> ParseRenames(std::string_view renames_txt);

// Parses area_codes.txt alone: (province, city) to its curated area code. Throws
// GeneratorError naming a faulty line.
std::map<CityKey, std::string> ParseAreaCodes(std::string_view area_codes_txt);

// Reads provinces.txt, cities.txt, renames.txt, area_codes.txt, area_code_mergers.txt,
// blocks.txt, overrides.txt
// and the division list divisions/{provinces,cities,counties}.csv from `dir` and parses them.
GeneratorData LoadGeneratorData(const std::filesystem::path& dir);

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_GENERATOR_DATA_H_
