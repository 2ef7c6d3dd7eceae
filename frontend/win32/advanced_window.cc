#include "frontend/win32/advanced_window.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "frontend/core/advanced_query.h"
#include "frontend/win32/message_box.h"
#include "frontend/win32/resource_ids.h"
#include "frontend/win32/wide_text.h"

namespace movaro::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"TelvaneForm2";
constexpr wchar_t kCaption[] = L"高级功能查询";
// Client area in twips.
constexpr int kClientWidth = 7785;
constexpr int kClientHeight = 4860;
// A fixed single border with the close box alone.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

constexpr DWORD kTextBox = WS_TABSTOP | ES_AUTOHSCROLL;

constexpr ControlRow kControls[] = {
    {AdvancedWindow::kLabel1,
     L"STATIC",
     L"手机号码：",
     SS_LEFT,
     0,
     0,
     {240, 240, 1215, 375},
     kDefaultFontCentipoints},
    {AdvancedWindow::kText1,
     L"EDIT",
     L"",
     kTextBox,
     WS_EX_CLIENTEDGE,
     0,
     {1800, 120, 3255, 375},
     kDefaultFontCentipoints},
    {AdvancedWindow::kCommand1,
     L"BUTTON",
     L"查询",
     WS_TABSTOP | BS_PUSHBUTTON,
     0,
     0,
     {5640, 120, 2055, 495},
     kDefaultFontCentipoints},
    {AdvancedWindow::kText2,
     L"EDIT",
     L"",
     kTextBox,
     WS_EX_CLIENTEDGE,
     0,
     {360, 720, 7335, 495},
     kDefaultFontCentipoints},
    {AdvancedWindow::kWebBrowser1,
     kWebBrowserHolderClass,
     L"",
     WS_TABSTOP,
     0,
     0,
     {120, 3120, 7575, 1695},
     kDefaultFontCentipoints},
};

// Registers the window classes of Form2 and its web view's holder once per process.
void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  RegisterWebBrowserHolderClass(instance);
  WNDCLASSEXW form = {};
  form.cbSize = sizeof form;
  if (GetClassInfoExW(instance, kWindowClass, &form)) return;
  form.lpfnWndProc = procedure;
  form.hInstance = instance;
  form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(TELVANE_ICON));
  form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TELVANE_ICON), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kWindowClass;
  RegisterClassExW(&form);
}

// Returns where a window of `width` × `height` goes: centred over `centre_over`, or on the
// screen, then moved as little as needed to lie wholly in the screen's work area.
POINT Placement(HWND centre_over, int width, int height) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT around = work;
  if (centre_over != nullptr) GetWindowRect(centre_over, &around);
  const int left = around.left + (around.right - around.left - width) / 2;
  const int top = around.top + (around.bottom - around.top - height) / 2;
  return {std::max<LONG>(work.left, std::min<LONG>(left, work.right - width)),
          std::max<LONG>(work.top, std::min<LONG>(top, work.bottom - height))};
}

}  // namespace

std::span<const ControlRow> AdvancedWindow::Controls() { return kControls; }

AdvancedWindow::AdvancedWindow(core::LibraryBinding& library, const core::Settings& settings,
                               WindowList& windows)
    : library_(library),
      windows_(windows),
      page_address_(Widen(core::MapPageAddress(settings))),
      dpi_(ScreenDpi()),
      fonts_(dpi_) {}

AdvancedWindow::~AdvancedWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void AdvancedWindow::Create(HWND centre_over) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, WindowProc);
  RECT frame = {0, 0, TwipsToPixels(kClientWidth, dpi_), TwipsToPixels(kClientHeight, dpi_)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const POINT place = Placement(centre_over, width, height);
  if (CreateWindowExW(0, kWindowClass, kCaption, kStyle, place.x, place.y, width, height, nullptr,
                      nullptr, instance, this) == nullptr ||
      !CreateControls(window_, kControls, dpi_, fonts_)) {
    throw std::runtime_error("无法创建高级功能查询窗口。");
  }
  SetWindowTextW(GetDlgItem(window_, kText2), Widen(core::kAnswerTemplate).c_str());
  SendDlgItemMessageW(window_, kText1, EM_SETLIMITTEXT, 0, 0);
  SendDlgItemMessageW(window_, kText2, EM_SETLIMITTEXT, 0, 0);
  browser_ = std::make_unique<WebBrowserHost>(GetDlgItem(window_, kWebBrowser1));
  focus_ = GetDlgItem(window_, kText1);
}

void AdvancedWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  // Raising first asks the window manager, where there is one, to stack the window on top;
  // activating alone is Windows' business and moves no window under wine.
  BringWindowToTop(window_);
  SetForegroundWindow(window_);
}

LRESULT CALLBACK AdvancedWindow::WindowProc(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<AdvancedWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->windows_.Add(window);
  }
  auto* self = reinterpret_cast<AdvancedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  try {
    return self->Handle(message, wparam, lparam);
  } catch (const std::exception& e) {
    EndWithError(window, e.what());
  }
}

LRESULT AdvancedWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == kCommand1 && HIWORD(wparam) == BN_CLICKED) Query();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
      } else {
        // The page loads when the user comes here from another of the program's windows or
        // the window opens, not when the user comes back from another program.
        if (windows_.Activate(window_) && browser_ != nullptr) browser_->Navigate(page_address_);
        SetFocus(focus_);
      }
      return 0;
    case WM_DESTROY:
      // The control lets go of its site while its holder window still exists.
      browser_.reset();
      break;
    case WM_NCDESTROY:
      windows_.Remove(window_);
      window_ = nullptr;
      focus_ = nullptr;
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void AdvancedWindow::Query() {
  const std::string typed = Narrow(WindowText(GetDlgItem(window_, kText1)));
  HWND result = GetDlgItem(window_, kText2);
  SetWindowTextW(result, Widen(core::AdvancedQuery(library_, typed)).c_str());
  // A long result shows from its start.
  SendMessageW(result, EM_SETSEL, 0, 0);
}

}  // namespace movaro::win32
