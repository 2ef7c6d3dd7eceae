// A Movaro.dll that answers nothing and records each zhm call, with what the program had
// shown by then, for the test program that loads the same file.

#include <windows.h>

#include <cstring>

#include "frontend/tests/win32/fake_movaro.h"

namespace {

telvane::win32::testing::FakeCall calls[telvane::win32::testing::kFakeCallCapacity];
int call_count = 0;

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

}  // namespace

extern "C" __declspec(dllexport) void __stdcall zhm(const char* number, char* buffer) {
  if (call_count == telvane::win32::testing::kFakeCallCapacity) return;
  auto& call = calls[call_count++];
  std::strncpy(call.number, number, sizeof call.number - 1);
  call.buffer_was_spaces = buffer[100] == '\0';
  for (int i = 0; i < 100; ++i) call.buffer_was_spaces &= buffer[i] == ' ';
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&call.windows));
}

extern "C" __declspec(dllexport) int __stdcall telvane_fake_calls(
    const telvane::win32::testing::FakeCall** first) {
  *first = calls;
  return call_count;
}
