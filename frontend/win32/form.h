#ifndef MOVARO_FRONTEND_WIN32_FORM_H_
#define MOVARO_FRONTEND_WIN32_FORM_H_

#include <windows.h>

#include <span>

#include "frontend/win32/control_table.h"
#include "frontend/win32/window_list.h"

// A window of the Win32 program built as designed: its fixed parts, its controls from a table,
// and the messages that every such window handles alike.
namespace telvane::win32 {

// The fixed parts of a form as designed.
struct FormDesign {
  const wchar_t* window_class;
  const wchar_t* caption;
  DWORD style;
  // Client area in twips.
  int client_width;
  int client_height;
  // The class's background brush; null when the form paints its own on WM_ERASEBKGND.
  HBRUSH background;
  std::span<const ControlRow> controls;
  // The control that has the focus when the window is first activated.
  int first_focus;
};

// What the program's top-level windows, its forms, share: one window class and window
// procedure per form, the controls made from a table, the focus that comes back with the
// activation, and the program's list of open windows.
class Form {
 public:
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Returns the window, or null before it is created and after it has closed.
  HWND window() const { return window_; }

 protected:
  // Prepares the form from `design`, which must outlive it, as must `windows`. Nothing is
  // created yet.
  Form(const FormDesign& design, WindowList& windows);
  // Destroys the window if it is still open; by then only Form::Handle receives its messages.
  virtual ~Form();

  // Returns the size of the whole window, frame included, at the screen's resolution.
  SIZE FrameSize() const;

  // Creates the window hidden with its top left corner at `place`, then its controls. Returns
  // false if the system refuses the window or a control.
  bool CreateAt(POINT place);

  // Handles `message` as every form does: static controls on the face colour, the focus kept
  // across deactivation, the list of open windows, and the rest by DefWindowProc. A form's
  // own Handle passes here every message that it does not finish itself.
  virtual LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  // Called each time the window becomes active, before the focus returns to it; `from_inside`
  // tells whether the user came from another of the program's windows, or the window is new.
  virtual void Activated(bool from_inside);

  // Returns the resolution, in pixels per inch, that the form's twips are converted at.
  int dpi() const { return dpi_; }

  // Returns the program's open windows, among which the form counts its own.
  WindowList& windows() const { return windows_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  const FormDesign& design_;
  WindowList& windows_;
  HWND window_ = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND focus_ = nullptr;
  int dpi_;
  ControlFonts fonts_;
};

// Returns the screen's work area, where windows are placed.
RECT WorkArea();

// Returns the top left corner of a window of `size` centred over `around`.
POINT CentredOver(const RECT& around, SIZE size);

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_FORM_H_
