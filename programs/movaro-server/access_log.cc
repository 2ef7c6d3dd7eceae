#include "programs/movaro-server/access_log.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace movaro::server {
namespace {

// Appends `text` with every byte outside printable ASCII, and the quote and backslash, as \xHH.
void AppendPrintable(std::string_view text, std::string& out) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out += c;
      continue;
    }
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += escape;
  }
}

}  // namespace

void LogRequest(std::string_view peer, std::string_view method, std::string_view target,
                unsigned status, std::size_t bytes, std::chrono::nanoseconds elapsed) {
  std::string line;
  line.reserve(160);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char time[32];
  std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
  line += time;
  line += ' ';
  line += peer;
  line += " \"";
  AppendPrintable(method, line);
  line += ' ';
  AppendPrintable(target.substr(0, target.find('?')), line);
  char rest[64];
  std::snprintf(rest, sizeof rest, "\" %u %zu %.6f\n", status, bytes,
                std::chrono::duration<double>(elapsed).count());
  line += rest;
  // A full pipe or a closed standard error loses the line, never the request.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace movaro::server
