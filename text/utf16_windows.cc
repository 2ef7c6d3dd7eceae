/*
 * Converts text between UTF-8 and UTF-16 through the Windows API, calling it twice each time:
 * first without a buffer to learn the length, then to fill a string of that size.
 */
#include "text/utf16_windows.h"

#include <windows.h>

namespace movaro::text {

std::wstring Widen(std::string_view utf8) {
  // The API treats a length of zero as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring utf16(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), utf16.data(), length);
  return utf16;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  // With an explicit size the result counts no terminating NUL.
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

}  // namespace movaro::text
