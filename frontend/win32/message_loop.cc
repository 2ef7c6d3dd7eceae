#include "frontend/win32/message_loop.h"

namespace telvane::win32 {

bool HandleDialogKeys(const WindowList& windows, MSG& message) {
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  // Message boxes and other windows that the system makes run their own dialog manager.
  if (root == nullptr || !windows.Contains(root)) return false;
  return IsDialogMessageW(root, &message) != FALSE;
}

int RunMessageLoop(const WindowList& windows) {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    if (HandleDialogKeys(windows, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace telvane::win32
