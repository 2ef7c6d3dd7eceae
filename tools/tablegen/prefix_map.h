#ifndef MOVARO_TOOLS_TABLEGEN_PREFIX_MAP_H_
#define MOVARO_TOOLS_TABLEGEN_PREFIX_MAP_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Texts keyed by digit prefixes and answered by the longest prefix of a number, as
// libphonenumber answers from its geocoding and carrier data.
namespace movaro::tablegen {

// A map from digit prefixes (national numbers of +86, without the trunk 0) to texts.
class PrefixMap {
 public:
  // The entry that answers a number: its prefix and its text, both owned by the map.
  struct Match {
    std::string_view prefix;
    std::string_view text;
  };

  PrefixMap() = default;
  explicit PrefixMap(std::vector<std::pair<std::string, std::string>> entries);

  // Returns the entry with the longest prefix of `digits`, or nullopt when none is one.
  std::optional<Match> Find(std::string_view digits) const;

 private:
  std::unordered_map<std::string, std::string> entries_;
  std::size_t longest_ = 0;
};

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_PREFIX_MAP_H_
