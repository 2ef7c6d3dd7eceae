#ifndef MOVARO_FRONTEND_WIN32_WINDOW_TEXT_H_
#define MOVARO_FRONTEND_WIN32_WINDOW_TEXT_H_

#include <windows.h>

#include <string>

// Reading a window's text in the Win32 program.
namespace telvane::win32 {

// Returns the whole text of `window`, however long.
std::wstring WindowText(HWND window);

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_WINDOW_TEXT_H_
