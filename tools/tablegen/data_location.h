#ifndef MOVARO_TOOLS_TABLEGEN_DATA_LOCATION_H_
#define MOVARO_TOOLS_TABLEGEN_DATA_LOCATION_H_

#include <filesystem>

// Where tablegen finds its data when it is not told: an installed tablegen (bin/ of a
// prefix) the copy in share/movaro/tablegen/ of its prefix, which the movaro package ships;
// a tablegen of the build tree the source tree's.
namespace movaro::tablegen {

// Returns the generator's data folder (cities.txt, ..., libphonenumber/, divisions/).
std::filesystem::path DefaultDataDir();

// Returns the table whose city names the import follows, the shipped default table.
std::filesystem::path DefaultNamesTable();

// Returns the path of the running program; empty when the system does not say.
std::filesystem::path ProgramPath();

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_DATA_LOCATION_H_
