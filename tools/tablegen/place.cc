#include "tools/tablegen/place.h"

#include <string_view>

namespace movaro::tablegen {
namespace {

constexpr std::string_view kCityListSeparator = "、";

// Adds the name that records carry for the source's city name to `place`: its short name
// from cities.txt, then its current name from renames.txt.
void AddCity(const GeneratorData& data, Place& place, const std::string& source) {
  const auto it = data.city_names.find({place.province, source});
  const std::string name = it == data.city_names.end() ? source : it->second;
  const auto renamed = data.renames.find({place.province, name});
  const bool is_renamed = renamed != data.renames.end();
  place.cities.push_back(is_renamed ? renamed->second.name : name);
  place.renames.push_back(is_renamed ? &renamed->second : nullptr);
}

}  // namespace

std::optional<Place> LocatePlace(const GeneratorData& data, const std::string& description) {
  if (description.empty()) return std::nullopt;
  const std::pair<std::string, std::string>* best = ProvinceSpelling(data, description);
  if (best == nullptr) throw GeneratorError("no province in provinces.txt for " + description);
  Place place{best->second, {}, {}};
  const std::string rest = description.substr(best->first.size());
  if (rest.empty()) {
    place.cities.push_back(place.province);
    place.renames.push_back(nullptr);
    return place;
  }
  std::size_t start = 0;
  for (std::size_t sep; (sep = rest.find(kCityListSeparator, start)) != std::string::npos;
       start = sep + kCityListSeparator.size()) {
    AddCity(data, place, rest.substr(start, sep - start));
  }
  AddCity(data, place, rest.substr(start));
  return place;
}

}  // namespace movaro::tablegen
