/*
 * Answers whether a province and city pair is in the embedded list, by turning the list into a set
 * on the first query and searching that set from then on.
 */
#include "tools/tablecheck/current_divisions.h"

#include <set>
#include <string>
#include <utility>

namespace movaro::tablecheck {
namespace {

using Division = std::pair<std::string, std::string>;

// Parses the embedded list once; a line without a comma names nothing.
const std::set<Division, std::less<>>& Divisions() {
  static const std::set<Division, std::less<>> divisions = [] {
    std::set<Division, std::less<>> parsed;
    const std::string_view bytes = DivisionListBytes();
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find("\r\n", start);
      // A last line without CR LF runs to the end of the bytes; start then lands two past the
      // size, which ends the loop.
      if (end == std::string_view::npos) end = bytes.size();
      const std::string_view line = bytes.substr(start, end - start);
      const std::size_t comma = line.find(',');
      if (comma != std::string_view::npos) {
        parsed.emplace(std::string(line.substr(0, comma)), std::string(line.substr(comma + 1)));
      }
      start = end + 2;
    }
    return parsed;
  }();
  return divisions;
}

}  // namespace

bool IsCurrentDivision(std::string_view province, std::string_view city) {
  // Both names have to match a listed pair byte for byte.
  return Divisions().contains(Division(province, city));
}

}  // namespace movaro::tablecheck
