#include "programs/movaro-server/access_log.h"

#include <unistd.h>

#include <cstdio>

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

bool AccessLog::Add(std::string_view peer, std::string_view method, std::string_view target,
                    unsigned status, std::size_t bytes, std::chrono::nanoseconds elapsed) {
  const std::time_t now = std::time(nullptr);
  if (now != time_) {
    time_ = now;
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp_, sizeof stamp_, "%Y-%m-%dT%H:%M:%SZ", &utc);
  }
  line_.clear();
  line_ += stamp_;
  line_ += ' ';
  line_ += peer;
  line_ += " \"";
  AppendPrintable(method, line_);
  line_ += ' ';
  AppendPrintable(target.substr(0, target.find('?')), line_);
  char rest[64];
  std::snprintf(rest, sizeof rest, "\" %u %zu %.6f\n", status, bytes,
                std::chrono::duration<double>(elapsed).count());
  line_ += rest;
  const bool was_empty = lines_.empty();
  if (lines_.size() + line_.size() > kMostBytes) Flush();
  lines_ += line_;
  return was_empty;
}

void AccessLog::Flush() {
  if (lines_.empty()) return;
  // A full pipe or a closed standard error loses the lines, never the requests.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, lines_.data(), lines_.size());
  lines_.clear();
}

}  // namespace movaro::server
