#ifndef MOVARO_FRONTEND_TESTS_WIN32_TEXT_WIDTH_H_
#define MOVARO_FRONTEND_TESTS_WIN32_TEXT_WIDTH_H_

#include <windows.h>

#include <string>

// How wide a text is as a control of the Win32 program shows it: what the window tests hold
// the answers' fit to.
namespace telvane::win32::testing {

// Returns the width of `text` in pixels in the font of `control`.
int TextWidth(HWND control, const std::wstring& text);

}  // namespace telvane::win32::testing

#endif  // MOVARO_FRONTEND_TESTS_WIN32_TEXT_WIDTH_H_
