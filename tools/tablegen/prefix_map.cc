#include "tools/tablegen/prefix_map.h"

#include <algorithm>

namespace movaro::tablegen {

PrefixMap::PrefixMap(std::vector<std::pair<std::string, std::string>> entries) {
  for (auto& [prefix, text] : entries) {
    longest_ = std::max(longest_, prefix.size());
    entries_.insert_or_assign(std::move(prefix), std::move(text));
  }
}

std::optional<PrefixMap::Match> PrefixMap::Find(std::string_view digits) const {
  std::string key(digits.substr(0, longest_));
  for (; !key.empty(); key.pop_back()) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) return Match{it->first, it->second};
  }
  return std::nullopt;
}

}  // namespace movaro::tablegen
