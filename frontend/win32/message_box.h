#ifndef MOVARO_FRONTEND_WIN32_MESSAGE_BOX_H_
#define MOVARO_FRONTEND_WIN32_MESSAGE_BOX_H_

#include <windows.h>

#include <string_view>

// The Win32 program's error messages: a Chinese message box, and the end of the program after
// one.
namespace telvane::win32 {

// Shows `message` (UTF-8, Chinese) in a message box titled Telvane with the error icon, owned
// by `owner` (null for none), and returns when the user has closed it.
void ShowError(HWND owner, std::string_view message);

// Shows `message` as ShowError does, then ends the program with exit status 1: what an error
// that no handler expects does.
[[noreturn]] void EndWithError(HWND owner, std::string_view message);

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_MESSAGE_BOX_H_
