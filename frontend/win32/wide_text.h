#ifndef MOVARO_FRONTEND_WIN32_WIDE_TEXT_H_
#define MOVARO_FRONTEND_WIN32_WIDE_TEXT_H_

#include <windows.h>

#include <string>
#include <string_view>

// The window edge of the program: the windows hold UTF-16, the core takes and gives UTF-8.
namespace movaro::win32 {

// Returns `utf8` as UTF-16; a byte that begins no UTF-8 character becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// Returns `utf16` as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

// Returns the whole text of `window`, however long.
std::wstring WindowText(HWND window);

}  // namespace movaro::win32

#endif  // MOVARO_FRONTEND_WIN32_WIDE_TEXT_H_
