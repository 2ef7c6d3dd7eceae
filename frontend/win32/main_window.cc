#include "frontend/win32/main_window.h"

#include <shellapi.h>

#include <string>
#include <utility>

#include "frontend/core/query.h"
#include "frontend/win32/advanced_window.h"
#include "frontend/win32/message_box.h"
#include "frontend/win32/resource_ids.h"
#include "frontend/win32/window_text.h"
#include "text/utf16_windows.h"

namespace telvane::win32 {
namespace {

// The dark blue of the label that opens the advanced window.
constexpr COLORREF kLinkColour = RGB(0, 0, 192);

constexpr DWORD kTextBox = WS_TABSTOP | ES_AUTOHSCROLL;
// Enter in the answer box starts a new line, as in any multi-line box, and reaches no button.
constexpr DWORD kMultiLineTextBox = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

constexpr ControlRow kControls[] = {
    {MainWindow::kFrame1,
     L"BUTTON",
     L"要查询的手机号码（不得少于7位）",
     BS_GROUPBOX,
     0,
     0,
     {0, 0, 4575, 1215},
     kDefaultFontCentipoints},
    {MainWindow::kLabel1,
     L"STATIC",
     L"电话号码",
     SS_LEFT,
     0,
     MainWindow::kFrame1,
     {120, 480, 855, 255},
     kDefaultFontCentipoints},
    {MainWindow::kText1,
     L"EDIT",
     L"",
     kTextBox,
     WS_EX_CLIENTEDGE,
     MainWindow::kFrame1,
     {1080, 360, 2175, 375},
     1425},
    // A plain push button, not the default one: Enter in Text1 starts no query.
    {MainWindow::kCommand1,
     L"BUTTON",
     L"查询(&F)",
     WS_TABSTOP | BS_PUSHBUTTON,
     0,
     MainWindow::kFrame1,
     {3360, 360, 855, 375},
     kDefaultFontCentipoints},
    {MainWindow::kFrame2,
     L"BUTTON",
     L"",
     BS_GROUPBOX,
     0,
     0,
     {0, 1200, 4575, 3015},
     kDefaultFontCentipoints},
    {MainWindow::kText2,
     L"EDIT",
     L"",
     kMultiLineTextBox,
     WS_EX_CLIENTEDGE,
     MainWindow::kFrame2,
     {120, 240, 4095, 2415},
     1500},
    {MainWindow::kCommand2,
     L"BUTTON",
     L"Quvora购物网，期待您的光临!",
     WS_TABSTOP | BS_PUSHBUTTON,
     0,
     0,
     {0, 4200, 4575, 735},
     kDefaultFontCentipoints},
    // SS_NOTIFY makes the label report clicks and answer the mouse, so it can show a hand.
    {MainWindow::kLabel2,
     L"STATIC",
     L"详细对应查询功能，姓名和手机号码对应哦",
     SS_LEFT | SS_NOTIFY,
     0,
     0,
     {360, 5040, 3855, 255},
     kDefaultFontCentipoints},
};

const FormDesign kDesign = {
    .window_class = L"TelvaneForm1",
    .caption = L"TelvaneV1.0",
    .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
    .client_width = 4590,
    .client_height = 5430,
    // WM_ERASEBKGND paints the background.
    .background = nullptr,
    .controls = kControls,
    .first_focus = MainWindow::kText1,
};

}  // namespace

std::span<const ControlRow> MainWindow::Controls() { return kControls; }

MainWindow::MainWindow(core::LibraryBinding& library, core::WebHosts web_hosts, WindowList& windows)
    : Form(kDesign, windows),
      library_(library),
      web_hosts_(std::move(web_hosts)),
      // The program file holds the pictures.
      background_(GetModuleHandleW(nullptr), TELVANE_BACKGROUND) {}

MainWindow::~MainWindow() = default;

AdvancedWindow* MainWindow::advanced_window() const {
  return advanced_window_ != nullptr && advanced_window_->window() != nullptr
             ? advanced_window_.get()
             : nullptr;
}

void MainWindow::Load() { core::QueryAnswer(library_, core::kStartupNumber); }

bool MainWindow::Create() {
  if (!CreateAt(CentredOver(WorkArea(), FrameSize()))) return false;
  SetWindowTextW(GetDlgItem(window(), kText2),
                 movaro::text::Widen(core::ShopNotice(web_hosts_)).c_str());
  // Neither box has a length limit; 0 lifts the default of 30,000 characters.
  SendDlgItemMessageW(window(), kText1, EM_SETLIMITTEXT, 0, 0);
  SendDlgItemMessageW(window(), kText2, EM_SETLIMITTEXT, 0, 0);
  return true;
}

void MainWindow::Show(int show_command) {
  ShowWindow(window(), show_command);
  SetFocus(GetDlgItem(window(), kText1));
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_CTLCOLORSTATIC:
      // The face colour behind it comes with the rest of the form's statics.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) == kLabel2) {
        SetTextColor(reinterpret_cast<HDC>(wparam), kLinkColour);
      }
      break;
    case WM_SETCURSOR:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(wparam)) == kLabel2) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_COMMAND:
      // Enter and Esc arrive as IDOK and IDCANCEL, which no control has: they do nothing.
      switch (LOWORD(wparam)) {
        case kCommand1:
          if (HIWORD(wparam) == BN_CLICKED) Query();
          return 0;
        case kCommand2:
          if (HIWORD(wparam) == BN_CLICKED) OpenShop();
          return 0;
        case kLabel2:
          if (HIWORD(wparam) == STN_CLICKED) ShowAdvancedWindow();
          return 0;
      }
      return 0;
    case WM_NEXTDLGCTL:
      // The multi-line box asks its parent to move the focus on Tab, as in a dialog.
      SetFocus(LOWORD(lparam) != 0 ? reinterpret_cast<HWND>(wparam)
                                   : GetNextDlgTabItem(window(), GetFocus(), wparam != 0));
      return 0;
  }
  return Form::Handle(message, wparam, lparam);
}

void MainWindow::EraseBackground(HDC dc) {
  RECT client;
  GetClientRect(window(), &client);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &client, face);
  background_.Draw(dc);
  // The frames are opaque: the picture shows only beside and below them.
  for (const ControlRow& row : kControls) {
    if (row.id == kFrame1 || row.id == kFrame2) {
      const RECT r = ControlRect(kControls, row, dpi());
      FillRect(dc, &r, face);
    }
  }
}

void MainWindow::Query() {
  const std::string typed = movaro::text::Narrow(WindowText(GetDlgItem(window(), kText1)));
  SetWindowTextW(GetDlgItem(window(), kText2),
                 movaro::text::Widen(core::QueryAnswer(library_, typed)).c_str());
}

void MainWindow::OpenShop() {
  const std::string address = core::ShopAddress(web_hosts_);
  // The address goes to the shell as a document to open; no command line is made from it.
  // The browser starts minimised with the focus, as the program always opened the shop.
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
      window(), L"open", movaro::text::Widen(address).c_str(), nullptr, nullptr, SW_SHOWMINIMIZED));
  if (result <= 32) {
    ShowError(window(), "无法打开网页浏览器。请在浏览器中访问 " + address + " 。");
  }
}

void MainWindow::ShowAdvancedWindow() {
  if (advanced_window() == nullptr) {
    advanced_window_ = std::make_unique<AdvancedWindow>(library_, web_hosts_, windows());
    // No owner: the two windows are independent, and closing this one leaves that one open.
    advanced_window_->Create(IsWindowVisible(window()) ? window() : nullptr);
  }
  advanced_window_->Show();
}

}  // namespace telvane::win32
