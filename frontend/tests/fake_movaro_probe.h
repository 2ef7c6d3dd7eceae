#ifndef MOVARO_FRONTEND_TESTS_FAKE_MOVARO_PROBE_H_
#define MOVARO_FRONTEND_TESTS_FAKE_MOVARO_PROBE_H_

#include <filesystem>
#include <memory>
#include <string>

#include "loading/shared_library.h"

// The tests' view of the fake lookup library: the calls that it recorded while a program
// under test used it.
namespace telvane::core::testing {

// Reads what the fake lookup library in `directory` has recorded. It opens the same file as
// the program does, so both see one copy of the fake's state.
class FakeMovaroProbe {
 public:
  // Opens the fake library in `directory`; aborts the test program when it cannot.
  explicit FakeMovaroProbe(const std::filesystem::path& directory);

  // Returns how many times zhm has been called.
  int calls() const;
  // Returns the GBK number given to the `i`-th call, counted from 0.
  std::string number(int i) const;
  // Returns the i-th call's buffer, up to its NUL, as it was before zhm wrote into it.
  std::string buffer(int i) const;
  // Forgets the calls recorded so far.
  void Reset() const;

 private:
  std::unique_ptr<movaro::loading::SharedLibrary> library_;
  int (*call_count_)();
  const char* (*call_number_)(int);
  const char* (*call_buffer_)(int);
  void (*reset_)();
};

}  // namespace telvane::core::testing

#endif  // MOVARO_FRONTEND_TESTS_FAKE_MOVARO_PROBE_H_
