#include <windows.h>

#include "tools/record/replacement_file.h"

namespace movaro::record {
namespace {

// Temporary names tried before giving up: others may be left by runs that were killed.
constexpr int kNamesTried = 100;

std::string SystemError(const std::string& what) {
  return what + ": Windows error " + std::to_string(GetLastError());
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& output) : output_(output) {
  error_ = CheckOutput();
  if (!error_.empty()) return;
  const std::wstring stem =
      output.wstring() + L".tmp." + std::to_wstring(GetCurrentProcessId()) + L".";
  for (int attempt = 0; attempt < kNamesTried; ++attempt) {
    temporary_ = stem + std::to_wstring(attempt);
    // CREATE_NEW fails on any name that is taken, a link's too, so nothing is written through.
    const HANDLE file = CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(file);
      created_ = true;
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  error_ = SystemError("cannot create " + temporary_.string());
}

ReplacementFile::~ReplacementFile() {
  Close();
  if (created_) DeleteFileW(temporary_.c_str());
}

std::string ReplacementFile::CheckOutput() const {
  const DWORD attributes = GetFileAttributesW(output_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? ""
               : SystemError("cannot examine the output");
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    return "the output is a link, not a regular file";
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "the output is a directory, not a regular file";
  // Device names (NUL, CON, COM1) have attributes too; only a disk file is regular.
  const HANDLE file = CreateFileW(
      output_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return SystemError("cannot examine the output");
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_DISK ? "" : "the output is a device or a pipe, not a regular file";
}

bool ReplacementFile::Write(std::string_view bytes) {
  while (ok() && !bytes.empty()) {
    const DWORD size = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(AsHandle(handle_), bytes.data(), size, &written, nullptr) || written == 0) {
      error_ = SystemError("cannot write");
    } else {
      bytes.remove_prefix(written);
    }
  }
  return ok();
}

std::string ReplacementFile::Close() {
  if (handle_ == -1) return "";
  const HANDLE file = AsHandle(handle_);
  handle_ = -1;
  return CloseHandle(file) ? "" : SystemError("cannot write");
}

bool ReplacementFile::Commit() {
  if (!ok()) return false;
  error_ = Close();
  // The output may have changed since the file was made: never rename over a device.
  if (ok()) error_ = CheckOutput();
  if (ok() && !MoveFileExW(temporary_.c_str(), output_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    error_ = SystemError("cannot rename the temporary file");
  }
  if (ok()) created_ = false;
  return ok();
}

}  // namespace movaro::record
