#ifndef MOVARO_FRONTEND_TESTS_WIN32_FAKE_MOVARO_H_
#define MOVARO_FRONTEND_TESTS_WIN32_FAKE_MOVARO_H_

// What the fake Movaro.dll records of each zhm call, read back through its export
// telvane_fake_calls.
namespace telvane::win32::testing {

// How many calls the fake records; later calls are dropped.
inline constexpr int kFakeCallCapacity = 16;

// One recorded call of zhm.
struct FakeCall {
  // The number as zhm got it, cut at 63 bytes.
  char number[64] = {};
  // Whether the buffer held 100 spaces and a NUL.
  bool buffer_was_spaces = false;
  // How many top-level windows the calling thread had at the call.
  int windows = 0;
};

// The signature of telvane_fake_calls: points `first` at the records, returns their count.
using FakeCallsFunction = int(__stdcall*)(const FakeCall** first);

}  // namespace telvane::win32::testing

#endif  // MOVARO_FRONTEND_TESTS_WIN32_FAKE_MOVARO_H_
