#ifndef MOVARO_TOOLS_TABLEGEN_DATA_LOCATION_H_
#define MOVARO_TOOLS_TABLEGEN_DATA_LOCATION_H_

#include <filesystem>

// Where tablegen finds its data when it is not told: an installed tablegen the copy that is
// installed with it (share/movaro/tablegen/ of its prefix, as the movaro package ships it;
// tablegen\ beside tablegen.exe, as the Windows zip does), a tablegen of the build tree the
// source tree's.
namespace movaro::tablegen {

// Returns the generator's data folder (cities.txt, ..., libphonenumber/, divisions/).
std::filesystem::path DefaultDataDir();

// Returns the table whose city names the import follows, the shipped default table.
std::filesystem::path DefaultNamesTable();

// Returns where an installed tablegen's data would be, found from the running program's
// path; empty when the system does not say.
std::filesystem::path InstalledDataRoot();

}  // namespace movaro::tablegen

#endif  // MOVARO_TOOLS_TABLEGEN_DATA_LOCATION_H_
