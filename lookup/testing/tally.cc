#include "lookup/testing/tally.h"

#include <cstdio>

namespace movaro::harness {

void Tally::Group(const char* name) {
  // Only the pointer is kept, so the name must outlive the group's checks.
  group_ = name;
  std::printf("[ %s ]\n", name);
  std::fflush(stdout);
}

bool Tally::Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed_;
  } else {
    ++failed_;
    std::printf("FAILED: %s: %s\n", group_, what.c_str());
    std::fflush(stdout);
  }
  return ok;
}

int Tally::Finish() const {
  std::printf("%d passed, %d failed\n", passed_, failed_);
  std::fflush(stdout);
  return failed_ == 0 ? 0 : 1;
}

std::string Printable(const std::string& bytes) {
  std::string out;
  for (const unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    }
  }
  return out;
}

}  // namespace movaro::harness
