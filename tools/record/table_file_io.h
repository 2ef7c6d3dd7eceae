#ifndef MOVARO_TOOLS_RECORD_TABLE_FILE_IO_H_
#define MOVARO_TOOLS_RECORD_TABLE_FILE_IO_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing the table tools' files whole, and cutting them into lines.
namespace movaro::record {

// A line of a file: its number, from 1, and its bytes without the LF and a CR before it.
struct FileLine {
  std::size_t number;
  std::string_view bytes;
};

// Returns the lines of `bytes` in order, empty ones included; the views are into `bytes`.
std::vector<FileLine> SplitLines(std::string_view bytes);

// Returns the bytes of the regular file `path`, or nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes `bytes` to `path` through a temporary file beside it (replacement_file.h), so that
// a failed run leaves the old file whole and no temporary file behind; refuses a `path`
// that exists and is not a regular file. Returns whether it succeeded, and else says why in
// `error`.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Writes `bytes` to `path` as above; returns whether it succeeded.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace movaro::record

#endif  // MOVARO_TOOLS_RECORD_TABLE_FILE_IO_H_
