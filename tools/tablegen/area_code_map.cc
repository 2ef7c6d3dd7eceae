#include "tools/tablegen/area_code_map.h"

#include <optional>
#include <set>
#include <vector>

#include "tools/tablegen/open_data.h"
#include "tools/tablegen/place.h"

namespace movaro::tablegen {
namespace {

// The area codes that the fixed-line data gives a city: codes that name it alone, and codes
// that name it among others, with those others.
struct CodeEvidence {
  std::set<std::string> alone;
  std::map<std::string, std::set<std::string>> shared;
};

// Returns the codes of `codes` joined by ", ".
std::string JoinCodes(const std::set<std::string>& codes) {
  std::string joined;
  for (const std::string& code : codes) joined += (joined.empty() ? "" : ", ") + code;
  return joined;
}

// Asks the geocoding data about fixed-line numbers under every area code: a number under a
// code is described by the city or cities that the code serves. Local numbers begin with
// every two digits from 10 to 99 and have seven or eight digits. A description counts only
// when the data holds the code itself or a longer prefix of the number: a shorter prefix
// covers codes that do not exist.
std::map<CityKey, CodeEvidence> CollectEvidence(const PrefixMap& places,
                                                const GeneratorData& data) {
  std::vector<std::string> codes = {"10"};
  for (int code = 20; code <= 29; ++code) codes.push_back(std::to_string(code));
  for (int code = 300; code <= 999; ++code) codes.push_back(std::to_string(code));
  std::map<CityKey, CodeEvidence> evidence;
  for (const std::string& code : codes) {
    for (int lead = 10; lead <= 99; ++lead) {
      for (std::size_t length : {7, 8}) {
        const std::string number = code + std::to_string(lead) + std::string(length - 2, '0');
        const std::optional<PrefixMap::Match> match = places.Find(number);
        if (!match || match->prefix.size() < code.size()) continue;
        const std::optional<Place> place = LocatePlace(data, std::string(match->text));
        if (!place) continue;
        for (const std::string& city : place->cities) {
          CodeEvidence& city_evidence = evidence[{place->province, city}];
          if (place->cities.size() == 1) {
            city_evidence.alone.insert("0" + code);
          } else {
            std::set<std::string>& others = city_evidence.shared["0" + code];
            for (const std::string& other : place->cities) {
              if (other != city) others.insert(other);
            }
          }
        }
      }
    }
  }
  return evidence;
}

// Returns the codes that list the city with others.
std::set<std::string> SharedCodes(const CodeEvidence& evidence) {
  std::set<std::string> codes;
  for (const auto& [code, others] : evidence.shared) codes.insert(code);
  return codes;
}

}  // namespace

CityAreaCodes MapCityAreaCodes(const PrefixMap& places, const GeneratorData& data) {
  std::map<CityKey, CodeEvidence> evidence = CollectEvidence(places, data);
  for (const auto& [city, code] : data.area_codes) evidence[city];
  for (const auto& [city, merger] : data.mergers) evidence[city];
  CityAreaCodes map;
  for (const auto& [city, city_evidence] : evidence) {
    const std::set<std::string> shared = SharedCodes(city_evidence);
    const std::set<std::string>& found = city_evidence.alone.empty() ? shared : city_evidence.alone;
    const std::string name = city.first + " " + city.second;
    if (const auto entry = data.mergers.find(city); entry != data.mergers.end()) {
      const Merger& merger = entry->second;
      const auto listing = city_evidence.shared.find(merger.code);
      const bool listed =
          listing != city_evidence.shared.end() && listing->second.contains(merger.merged_into);
      const bool peers = merger.kind == MergerKind::kPeers;
      if (!peers && !listed) {
        throw GeneratorError("area_code_mergers.txt: the fixed-line data does not list " + name +
                             " with " + merger.merged_into + " under " + merger.code);
      }
      map.codes[city] = merger.code;
      std::string note = "area code of " + name + ": " + merger.code + ", merged into " +
                         merger.merged_into + (peers ? " by the peers' tables alone" : "") +
                         " (area_code_mergers.txt); its own code " +
                         (city_evidence.alone.empty() ? "none" : JoinCodes(city_evidence.alone));
      // A merger that the data has come to list can be held to the data from then on.
      if (peers && listed) {
        note += "; the fixed-line data lists it with " + merger.merged_into + " under " +
                merger.code + " now: its evidence can be fixed-line";
      }
      map.notes[city] = std::move(note);
    } else if (const auto curated = data.area_codes.find(city); curated != data.area_codes.end()) {
      map.codes[city] = curated->second;
      if (found.size() != 1 || *found.begin() != curated->second) {
        map.notes[city] = "area code of " + name + ": " + curated->second +
                          " from area_codes.txt; the fixed-line data gives " +
                          (found.empty() ? "none" : JoinCodes(found));
      }
    } else if (found.size() == 1) {
      map.codes[city] = *found.begin();
      if (!city_evidence.alone.empty() && !shared.empty()) {
        map.notes[city] = "area code of " + name + ": " + *found.begin() +
                          ", named alone; also listed with others under " + JoinCodes(shared) +
                          " (a merger belongs in area_code_mergers.txt)";
      }
    } else {
      map.unsettled[city] = "area codes " + JoinCodes(found);
    }
  }
  // A merger of either kind names a city that owns its code; for one of the peers' kind that
  // is all that the data can confirm.
  for (const auto& [city, merger] : data.mergers) {
    const auto owner = map.codes.find({city.first, merger.merged_into});
    if (owner == map.codes.end() || owner->second != merger.code) {
      throw GeneratorError("area_code_mergers.txt: " + city.first + " " + city.second +
                           " merged into " + merger.merged_into + " under " + merger.code +
                           ", but the code of " + merger.merged_into + " is " +
                           (owner == map.codes.end() ? "none" : owner->second));
    }
  }
  return map;
}

CityAreaCodes LoadCityAreaCodes(const std::filesystem::path& data_dir) {
  return MapCityAreaCodes(LoadOpenData(data_dir / "libphonenumber").places,
                          LoadGeneratorData(data_dir));
}

}  // namespace movaro::tablegen
