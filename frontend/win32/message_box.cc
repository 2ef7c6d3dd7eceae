/*
 * Widens UTF-8 messages for the wide-character system box; the fatal variant exits only after that
 * modal box returns.
 */
#include "frontend/win32/message_box.h"

#include "text/utf16_windows.h"

namespace telvane::win32 {

void ShowError(HWND owner, std::string_view message) {
  MessageBoxW(owner, movaro::text::Widen(message).c_str(), L"Telvane", MB_OK | MB_ICONERROR);
}

void EndWithError(HWND owner, std::string_view message) {
  ShowError(owner, message);
  ExitProcess(1);
}

}  // namespace telvane::win32
