#ifndef MOVARO_FRONTEND_WIN32_MESSAGE_LOOP_H_
#define MOVARO_FRONTEND_WIN32_MESSAGE_LOOP_H_

#include <windows.h>

#include "frontend/win32/window_list.h"

// The Win32 program's message loop, with the dialog keys of its windows.
namespace telvane::win32 {

// Lets the dialog manager of the program's top-level window that `message` is for take the
// keys it knows: Tab and Shift+Tab between the controls, access keys such as Alt+F, and Enter
// and Esc, which reach the window as commands that no control has. Returns whether it took
// the message, which then must not be dispatched.
bool HandleDialogKeys(const WindowList& windows, MSG& message);

// Runs the program's messages until the last window closes; returns the exit status.
int RunMessageLoop(const WindowList& windows);

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_MESSAGE_LOOP_H_
