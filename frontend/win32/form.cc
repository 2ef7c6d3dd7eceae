/*
 * Carries the window handling that forms share, from class registration to destruction. CreateAt
 * passes the Form through the creation parameters, and WindowProc ties it to the window at
 * WM_NCCREATE, so later messages reach the virtual Handle. The handle is set by that message and
 * cleared by WM_NCDESTROY, in step with the form's entry in the window list.
 */
#include "frontend/win32/form.h"

#include <exception>

#include "frontend/win32/message_box.h"
#include "frontend/win32/resource_ids.h"

namespace telvane::win32 {
namespace {

// Registers the window class of `design` once per process, with the program's icon.
void RegisterFormClass(HINSTANCE instance, const FormDesign& design, WNDPROC procedure) {
  WNDCLASSEXW form = {};
  form.cbSize = sizeof form;
  if (GetClassInfoExW(instance, design.window_class, &form)) return;
  form.lpfnWndProc = procedure;
  form.hInstance = instance;
  form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(TELVANE_ICON));
  form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TELVANE_ICON), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = design.background;
  form.lpszClassName = design.window_class;
  RegisterClassExW(&form);
}

}  // namespace

RECT WorkArea() {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

POINT CentredOver(const RECT& around, SIZE size) {
  // A width of 306 in an area from 0 to 1920 gives 807. A window larger than the area sticks out
  // on both sides.
  return {around.left + (around.right - around.left - size.cx) / 2,
          around.top + (around.bottom - around.top - size.cy) / 2};
}

// dpi_ is declared before fonts_, so it already has its value when the fonts take it.
Form::Form(const FormDesign& design, WindowList& windows)
    : design_(design), windows_(windows), dpi_(ScreenDpi()), fonts_(dpi_) {}

// fonts_ goes only after this body, so the controls are destroyed before the fonts they use.
Form::~Form() {
  // By now the derived form's members are gone; the last messages reach Form::Handle alone,
  // which needs none of them.
  if (window_ != nullptr) DestroyWindow(window_);
}

SIZE Form::FrameSize() const {
  RECT frame = {0, 0, TwipsToPixels(design_.client_width, dpi_),
                TwipsToPixels(design_.client_height, dpi_)};
  // The rectangle grows outwards from the client area, leaving left and top negative, hence the
  // subtraction below. A client width of 4590 twips is 306 pixels at 96 dpi, before the borders
  // are added.
  AdjustWindowRectEx(&frame, design_.style, FALSE, 0);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

bool Form::CreateAt(POINT place) {
  // The program file holds the icon and the pictures.
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFormClass(instance, design_, WindowProc);
  const SIZE size = FrameSize();
  // window_ is already set when this call returns, so the controls can use it. If a control fails,
  // the window stays open until the destructor destroys it.
  if (CreateWindowExW(0, design_.window_class, design_.caption, design_.style, place.x, place.y,
                      size.cx, size.cy, nullptr, nullptr, instance, this) == nullptr ||
      !CreateControls(window_, design_.controls, dpi_, fonts_)) {
    return false;
  }
  focus_ = GetDlgItem(window_, design_.first_focus);
  return true;
}

void Form::Activated(bool) {}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->windows_.Add(window);
  }
  auto* self = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, when no form is attached
  // yet.
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  try {
    return self->Handle(message, wparam, lparam);
  } catch (const std::exception& e) {
    // No handler expects an error; like the run time of a form, say so and end.
    EndWithError(window, e.what());
  }
}

LRESULT Form::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_NCDESTROY forgets the window before the default handling, which still needs it.
  HWND window = window_;
  switch (message) {
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
      } else {
        Activated(windows_.Activate(window_));
        SetFocus(focus_);
      }
      // DefWindowProc is skipped because on activation it would move the focus from the control to
      // the window itself.
      return 0;
    case WM_NCDESTROY:
      windows_.Remove(window_);
      window_ = nullptr;
      focus_ = nullptr;
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace telvane::win32
