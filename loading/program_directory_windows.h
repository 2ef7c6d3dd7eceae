#ifndef MOVARO_LOADING_PROGRAM_DIRECTORY_WINDOWS_H_
#define MOVARO_LOADING_PROGRAM_DIRECTORY_WINDOWS_H_

#include <filesystem>

// The folder of the running Windows program, where its own DLLs sit and from where alone it
// binds Movaro.dll.
namespace movaro::loading {

// Returns the folder that holds the running program's file, however long its path.
std::filesystem::path ProgramDirectory();

}  // namespace movaro::loading

#endif  // MOVARO_LOADING_PROGRAM_DIRECTORY_WINDOWS_H_
