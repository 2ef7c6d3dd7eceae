#ifndef MOVARO_TOOLS_TABLEGEN_AREA_CODE_MAP_H_
#define MOVARO_TOOLS_TABLEGEN_AREA_CODE_MAP_H_

#include <filesystem>
#include <map>
#include <string>

#include "tools/tablegen/generator_data.h"
#include "tools/tablegen/prefix_map.h"

// The generator's one map from a city to its area code: what the fixed-line descriptions of
// the geocoding data say, with the mergers of area_code_mergers.txt and the curated codes of
// area_codes.txt. The table generator takes every record's code from it, and a table of
// one's own is held to it.
namespace movaro::tablegen {

// The area codes of the cities, as records carry them (province, city).
struct CityAreaCodes {
  std::map<CityKey, std::string> codes;      // the cities that have one code
  std::map<CityKey, std::string> unsettled;  // the cities that two codes name, and the codes
  std::map<CityKey, std::string> notes;      // where the curated lists overrule the data
};

// Returns the code of every city that a fixed-line code or a curated list names. A code that
// names the city alone beats one that lists it with others, and a merger of
// area_code_mergers.txt beats both: the city takes the code of the city it merged into; an
// entry of area_codes.txt beats the fixed-line codes. Throws GeneratorError for a merger
// whose code is not that of the city it merged into, and for one of the fixed-line kind that
// the fixed-line data does not list under the code with that city.
CityAreaCodes MapCityAreaCodes(const PrefixMap& places, const GeneratorData& data);

// Returns the map of the generator's data folder `data_dir` (LoadGeneratorData) and the
// geocoding data vendored in it (LoadOpenData of `data_dir`/libphonenumber).
CityAreaCodes LoadCityAreaCodes(const std::filesystem::path& data_dir);

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_AREA_CODE_MAP_H_
