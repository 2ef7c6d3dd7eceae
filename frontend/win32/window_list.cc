#include "frontend/win32/window_list.h"

#include <algorithm>

namespace telvane::win32 {

void WindowList::Add(HWND window) { windows_.push_back(window); }

void WindowList::Remove(HWND window) {
  std::erase(windows_, window);
  // A window that opens later under the same handle is a new window, never the one that was
  // active last.
  if (last_active_ == window) last_active_ = nullptr;
  if (windows_.empty()) PostQuitMessage(0);
}

bool WindowList::Activate(HWND window) {
  // Windows of other programs never come here, so the last active window stays what it was
  // while the user is away.
  const bool moved = last_active_ != window;
  last_active_ = window;
  return moved;
}

bool WindowList::Contains(HWND window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

}  // namespace telvane::win32
