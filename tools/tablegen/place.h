#ifndef MOVARO_TOOLS_TABLEGEN_PLACE_H_
#define MOVARO_TOOLS_TABLEGEN_PLACE_H_

#include <optional>
#include <string>
#include <vector>

#include "tools/tablegen/generator_data.h"

// A description of the geocoding data read as the table's province and cities, for the
// mobile prefixes and the fixed-line area codes alike.
namespace movaro::tablegen {

// A located description: its province value and the city or cities it names, as records
// carry them (short names from cities.txt, current names from renames.txt).
struct Place {
  std::string province;
  std::vector<std::string> cities;
  std::vector<const Rename*> renames;  // for each city, the rename that gave its name, or null
};

// Returns the place that `description` names, nullopt for the empty description; a
// description of a municipality alone names the municipality as its city. Throws
// GeneratorError when provinces.txt knows no spelling that the description begins with.
std::optional<Place> LocatePlace(const GeneratorData& data, const std::string& description);

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_PLACE_H_
