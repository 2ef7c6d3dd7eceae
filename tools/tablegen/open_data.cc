#include "tools/tablegen/open_data.h"

#include <optional>
#include <sstream>

#include "tools/record/table_file_io.h"
#include "tools/tablegen/bson_strings.h"
#include "tools/tablegen/generator_data.h"

namespace movaro::tablegen {
namespace {

// Returns the bytes of `dir`/`name`; throws when it cannot be read.
std::string Read(const std::filesystem::path& dir, const char* name) {
  std::optional<std::string> bytes = record::ReadFileBytes(dir / name);
  if (!bytes) throw GeneratorError("cannot read " + (dir / name).string());
  return std::move(*bytes);
}

}  // namespace

OpenData LoadOpenData(const std::filesystem::path& dir) {
  OpenData data;
  for (const auto& [map, name] : {std::pair{&data.places, "geocodes/zh/86.bson"},
                                  std::pair{&data.carriers, "carrier/zh/86.bson"}}) {
    *map = PrefixMap(ParseBsonStrings(Read(dir, name), (dir / name).string()));
  }
  std::istringstream lines(Read(dir, "SOURCE"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": ");
    if (line.empty() || line.front() == '#' || colon == std::string::npos) continue;
    data.source[line.substr(0, colon)] = line.substr(colon + 2);
  }
  for (const char* field : {"package", "version", "date"}) {
    if (!data.source.contains(field)) {
      throw GeneratorError((dir / "SOURCE").string() + ": no " + field + " line");
    }
  }
  return data;
}

std::string DescribeRelease(const OpenData& data) {
  return "libphonenumber data via " + data.source.at("package") + " " + data.source.at("version") +
         " (" + data.source.at("date") + ")";
}

}  // namespace movaro::tablegen
