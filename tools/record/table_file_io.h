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

// Writes `bytes` to `path` through a temporary file beside it, so that a failed run leaves
// the old file whole; returns whether it succeeded.
bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace movaro::record

#endif  // MOVARO_TOOLS_RECORD_TABLE_FILE_IO_H_
