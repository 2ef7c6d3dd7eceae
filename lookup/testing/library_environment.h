#ifndef MOVARO_LOOKUP_TESTING_LIBRARY_ENVIRONMENT_H_
#define MOVARO_LOOKUP_TESTING_LIBRARY_ENVIRONMENT_H_

#include <gtest/gtest.h>

// The library's attach and unload steps in the test programs, which link the library's
// logic instead of loading it.
namespace movaro::testing {

// Runs the attach step before a suite's tests, as loading the library would, with the
// test program's image standing for the library's, and the unload step after them.
class AttachedLibraryTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
};

// Runs the attach step with the test program's image standing for the library's.
void AttachTestLibrary();

}  // namespace movaro::testing

#endif  // MOVARO_LOOKUP_TESTING_LIBRARY_ENVIRONMENT_H_
