#ifndef MOVARO_TOOLS_RECORD_REPLACEMENT_FILE_H_
#define MOVARO_TOOLS_RECORD_REPLACEMENT_FILE_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A file that the table tools write whole and then put in the place of their output, so
// that a failed run leaves the old output whole and nothing is written through a link or
// over a device. The system's calls sit in replacement_file_posix.cc and
// replacement_file_windows.cc.
namespace movaro::record {

// A temporary file beside an output: created exclusively under a name of its own (O_EXCL
// and O_NOFOLLOW, or CREATE_NEW), so that no file or link already there is written
// through, and removed unless it has taken the output's place.
class ReplacementFile {
 public:
  // Refuses an `output` that exists and is not a regular file (a directory, a device, a
  // pipe, a link), else creates the temporary file beside it; `error()` tells what failed.
  explicit ReplacementFile(const std::filesystem::path& output);
  ~ReplacementFile();

  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Returns whether the temporary file is open and every write so far has succeeded.
  bool ok() const { return error_.empty(); }

  // Returns why the file failed, "" while it has not.
  const std::string& error() const { return error_; }

  // Appends `bytes` to the temporary file; returns ok().
  bool Write(std::string_view bytes);

  // Closes the temporary file and renames it over the output, which must still be a
  // regular file or absent; returns ok(). Afterwards the file is the output's.
  bool Commit();

 private:
  // Returns "" when the output is absent or a regular file, else why it is refused.
  std::string CheckOutput() const;

  // Closes the temporary file if it is open; returns "" or why closing failed.
  std::string Close();

  std::filesystem::path output_;
  std::filesystem::path temporary_;
  std::intptr_t handle_ = -1;  // a descriptor, or a HANDLE on Windows; -1 when closed
  bool created_ = false;       // the temporary file exists and is ours to remove
  std::string error_;
};

}  // namespace movaro::record

#endif  // MOVARO_TOOLS_RECORD_REPLACEMENT_FILE_H_
