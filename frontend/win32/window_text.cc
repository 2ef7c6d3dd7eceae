#include "frontend/win32/window_text.h"

namespace telvane::win32 {

std::wstring WindowText(HWND window) {
  std::wstring text(GetWindowTextLengthW(window), L'\0');
  // The length is an upper bound; the copy itself says how much there was.
  const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
  text.resize(copied);
  return text;
}

}  // namespace telvane::win32
