#ifndef MOVARO_FRONTEND_WIN32_WINDOW_LIST_H_
#define MOVARO_FRONTEND_WIN32_WINDOW_LIST_H_

#include <windows.h>

#include <vector>

// The Win32 program's list of its open top-level windows, which decides when it ends.
namespace telvane::win32 {

// The program's open top-level windows, and which of them was active last. The program ends
// when the last one closes.
class WindowList {
 public:
  WindowList() = default;
  WindowList(const WindowList&) = delete;
  WindowList& operator=(const WindowList&) = delete;

  // Counts `window` as open.
  void Add(HWND window);

  // Counts `window` as closed; when no window is left, posts the message that ends the
  // program's message loop.
  void Remove(HWND window);

  // Notes that `window` has become the program's active window. Returns whether another of
  // the program's windows (or none) was active before it, that is, whether the user came to
  // `window` from inside the program rather than back from another program.
  bool Activate(HWND window);

  // Returns whether `window` is one of the program's open windows.
  bool Contains(HWND window) const;

 private:
  std::vector<HWND> windows_;
  HWND last_active_ = nullptr;
};

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_WINDOW_LIST_H_
