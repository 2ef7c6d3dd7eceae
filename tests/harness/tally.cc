#include "tests/harness/tally.h"

#include <cstdio>

namespace movaro::harness {

void Tally::Group(const char* name) {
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

}  // namespace movaro::harness
