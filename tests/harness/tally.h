#ifndef MOVARO_TESTS_HARNESS_TALLY_H_
#define MOVARO_TESTS_HARNESS_TALLY_H_

#include <string>

#include "lookup/testing/test_bytes.h"

// Counts the harness's checks and prints the ones that fail, so that a run under wine
// reads like a test log.
namespace movaro::harness {

class Tally {
 public:
  // Starts a group of checks; its name prefixes the failures that follow.
  void Group(const char* name);

  // Counts one check; prints `what` when `ok` is false. Returns `ok`.
  bool Check(bool ok, const std::string& what);

  // Prints "N passed, M failed" and returns the process's exit code: 0 when nothing failed.
  int Finish() const;

 private:
  const char* group_ = "";
  int passed_ = 0;
  int failed_ = 0;
};

using testing::Printable;

}  // namespace movaro::harness

#endif  // MOVARO_TESTS_HARNESS_TALLY_H_
