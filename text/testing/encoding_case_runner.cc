// Runs the shared conversion cases where GoogleTest is not available (movaro.exe's build):
// prints each failure and exits with status 1 when there was one.

#include <cstdio>
#include <string>

#include "text/testing/encoding_cases.h"

int main() {
  int failures = 0;
  int total = 0;
  for (const auto& test : movaro::text::testing::EncodingCases()) {
    ++total;
    const std::string failure = movaro::text::testing::CheckEncodingCase(test);
    if (!failure.empty()) {
      std::fprintf(stderr, "FAILED %s\n", failure.c_str());
      ++failures;
    }
  }
  std::printf("%d of %d conversion cases passed\n", total - failures, total);
  return failures == 0 ? 0 : 1;
}
