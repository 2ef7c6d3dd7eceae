#include "frontend/win32/message_box.h"

#include "frontend/win32/wide_text.h"

namespace movaro::win32 {

void ShowError(HWND owner, std::string_view message) {
  MessageBoxW(owner, Widen(message).c_str(), L"Telvane", MB_OK | MB_ICONERROR);
}

void EndWithError(HWND owner, std::string_view message) {
  ShowError(owner, message);
  ExitProcess(1);
}

}  // namespace movaro::win32
