#ifndef MOVARO_TEXT_UTF16_WINDOWS_H_
#define MOVARO_TEXT_UTF16_WINDOWS_H_

#include <string>
#include <string_view>

// The Windows edge of the text layer: the system speaks UTF-16, every client of the library
// speaks UTF-8. Built for Windows only.
namespace movaro::text {

// Returns `utf8` as UTF-16; a byte that begins no UTF-8 character becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// Returns `utf16` as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

}  // namespace movaro::text

#endif  // MOVARO_TEXT_UTF16_WINDOWS_H_
