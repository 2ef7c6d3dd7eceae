#include "tools/tablegen/open_data.h"

#include <map>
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

// Returns the fields of the SOURCE record `path` (package, version, ...).
std::map<std::string, std::string, std::less<>> ReadSourceRecord(
    const std::filesystem::path& path) {
  std::optional<std::string> bytes = record::ReadFileBytes(path);
  if (!bytes) throw GeneratorError("cannot read " + path.string());
  std::map<std::string, std::string, std::less<>> fields;
  std::istringstream lines(*bytes);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": ");
    if (line.empty() || line.front() == '#' || colon == std::string::npos) continue;
    fields[line.substr(0, colon)] = line.substr(colon + 2);
  }
  for (const char* field : {"package", "version"}) {
    if (!fields.contains(field)) throw GeneratorError(path.string() + ": no " + field + " line");
  }
  return fields;
}

}  // namespace

OpenData LoadOpenData(const std::filesystem::path& dir) {
  OpenData data;
  for (const auto& [map, name] : {std::pair{&data.places, "geocodes/zh/86.bson"},
                                  std::pair{&data.carriers, "carrier/zh/86.bson"}}) {
    *map = PrefixMap(ParseBsonStrings(Read(dir, name), (dir / name).string()));
  }
  return data;
}

std::string DescribeGeneratorData(const std::filesystem::path& data_dir) {
  const auto release = [](const std::map<std::string, std::string, std::less<>>& fields) {
    return fields.at("package") + " " + fields.at("version");
  };
  return "libphonenumber data via " +
         release(ReadSourceRecord(data_dir / "libphonenumber/SOURCE")) + ", " +
         release(ReadSourceRecord(data_dir / "divisions/SOURCE"));
}

}  // namespace movaro::tablegen
