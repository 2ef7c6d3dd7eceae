#include "frontend/win32/advanced_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "frontend/core/advanced_query.h"
#include "frontend/win32/window_text.h"
#include "text/utf16_windows.h"

namespace telvane::win32 {
namespace {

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

const FormDesign kDesign = {
    .window_class = L"TelvaneForm2",
    .caption = L"高级功能查询",
    // A fixed single border with the close box alone.
    .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
    .client_width = 7785,
    .client_height = 4860,
    .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
    .controls = kControls,
    .first_focus = AdvancedWindow::kText1,
};

// Returns where a window of `size` goes: centred over `centre_over`, or on the
// screen, then moved as little as needed to lie wholly in the screen's work area.
POINT Placement(HWND centre_over, SIZE size) {
  const RECT work = WorkArea();
  RECT around = work;
  if (centre_over != nullptr) GetWindowRect(centre_over, &around);
  const POINT centred = CentredOver(around, size);
  return {std::max<LONG>(work.left, std::min<LONG>(centred.x, work.right - size.cx)),
          std::max<LONG>(work.top, std::min<LONG>(centred.y, work.bottom - size.cy))};
}

}  // namespace

std::span<const ControlRow> AdvancedWindow::Controls() { return kControls; }

AdvancedWindow::AdvancedWindow(core::LibraryBinding& library, const core::WebHosts& web_hosts,
                               WindowList& windows)
    : Form(kDesign, windows),
      library_(library),
      page_address_(movaro::text::Widen(core::MapPageAddress(web_hosts))) {}

void AdvancedWindow::Create(HWND centre_over) {
  RegisterWebBrowserHolderClass(GetModuleHandleW(nullptr));
  if (!CreateAt(Placement(centre_over, FrameSize()))) {
    throw std::runtime_error("无法创建高级功能查询窗口。");
  }
  SetWindowTextW(GetDlgItem(window(), kText2), movaro::text::Widen(core::kAnswerTemplate).c_str());
  SendDlgItemMessageW(window(), kText1, EM_SETLIMITTEXT, 0, 0);
  SendDlgItemMessageW(window(), kText2, EM_SETLIMITTEXT, 0, 0);
  browser_ = std::make_unique<WebBrowserHost>(GetDlgItem(window(), kWebBrowser1));
}

void AdvancedWindow::Show() {
  ShowWindow(window(), SW_SHOW);
  // Raising first asks the window manager, where there is one, to stack the window on top;
  // activating alone is Windows' business and moves no window under wine.
  BringWindowToTop(window());
  SetForegroundWindow(window());
}

LRESULT AdvancedWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) == kCommand1 && HIWORD(wparam) == BN_CLICKED) Query();
      return 0;
    case WM_DESTROY:
      // The control lets go of its site while its holder window still exists.
      browser_.reset();
      break;
  }
  return Form::Handle(message, wparam, lparam);
}

void AdvancedWindow::Activated(bool from_inside) {
  if (from_inside && browser_ != nullptr) browser_->Navigate(page_address_);
}

void AdvancedWindow::Query() {
  const std::string typed = movaro::text::Narrow(WindowText(GetDlgItem(window(), kText1)));
  HWND result = GetDlgItem(window(), kText2);
  SetWindowTextW(result, movaro::text::Widen(core::AdvancedQuery(library_, typed)).c_str());
  // A long result shows from its start.
  SendMessageW(result, EM_SETSEL, 0, 0);
}

}  // namespace telvane::win32
