#include "tools/record/table_file_io.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/record/replacement_file.h"

namespace movaro::record {

std::vector<FileLine> SplitLines(std::string_view bytes) {
  std::vector<FileLine> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({lines.size() + 1, line});
  }
  return lines;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  ReplacementFile file(path);
  if (file.Write(bytes)) file.Commit();
  error = file.error();
  return error.empty();
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::string error;
  return WriteFileBytes(path, bytes, error);
}

}  // namespace movaro::record
