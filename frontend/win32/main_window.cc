#include "frontend/win32/main_window.h"

#include <shellapi.h>

#include <exception>
#include <string>
#include <utility>

#include "frontend/core/query.h"
#include "frontend/win32/advanced_window.h"
#include "frontend/win32/message_box.h"
#include "frontend/win32/resource_ids.h"
#include "frontend/win32/wide_text.h"

namespace movaro::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"TelvaneForm1";
constexpr wchar_t kCaption[] = L"TelvaneV1.0";
// Client area in twips.
constexpr int kClientWidth = 4590;
constexpr int kClientHeight = 5430;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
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

// The program file, which holds the pictures.
HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

// Registers the window class of Form1 once per process.
void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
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
  // WM_ERASEBKGND paints the background.
  form.hbrBackground = nullptr;
  form.lpszClassName = kWindowClass;
  RegisterClassExW(&form);
}

}  // namespace

std::span<const ControlRow> MainWindow::Controls() { return kControls; }

MainWindow::MainWindow(core::LibraryBinding& library, core::Settings settings, WindowList& windows)
    : library_(library),
      settings_(std::move(settings)),
      windows_(windows),
      dpi_(ScreenDpi()),
      fonts_(dpi_),
      background_(ProgramInstance(), TELVANE_BACKGROUND) {}

MainWindow::~MainWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

AdvancedWindow* MainWindow::advanced_window() const {
  return advanced_window_ != nullptr && advanced_window_->window() != nullptr
             ? advanced_window_.get()
             : nullptr;
}

void MainWindow::Load() { core::QueryAnswer(library_, core::kStartupNumber); }

bool MainWindow::Create() {
  HINSTANCE instance = ProgramInstance();
  RegisterWindowClass(instance, WindowProc);
  RECT frame = {0, 0, TwipsToPixels(kClientWidth, dpi_), TwipsToPixels(kClientHeight, dpi_)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  if (CreateWindowExW(0, kWindowClass, kCaption, kStyle, left, top, width, height, nullptr, nullptr,
                      instance, this) == nullptr ||
      !CreateControls(window_, kControls, dpi_, fonts_)) {
    return false;
  }
  SetWindowTextW(GetDlgItem(window_, kText2), Widen(core::ShopNotice(settings_)).c_str());
  // Neither box has a length limit; 0 lifts the default of 30,000 characters.
  SendDlgItemMessageW(window_, kText1, EM_SETLIMITTEXT, 0, 0);
  SendDlgItemMessageW(window_, kText2, EM_SETLIMITTEXT, 0, 0);
  focus_ = GetDlgItem(window_, kText1);
  return true;
}

void MainWindow::Show(int show_command) {
  ShowWindow(window_, show_command);
  SetFocus(focus_);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->windows_.Add(window);
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  try {
    return self->Handle(message, wparam, lparam);
  } catch (const std::exception& e) {
    // No handler expects an error; like the run time of a form, say so and end.
    EndWithError(window, e.what());
  }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) == kLabel2) SetTextColor(dc, kLinkColour);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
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
                                   : GetNextDlgTabItem(window_, GetFocus(), wparam != 0));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
      } else {
        windows_.Activate(window_);
        SetFocus(focus_);
      }
      return 0;
    case WM_NCDESTROY:
      windows_.Remove(window_);
      window_ = nullptr;
      focus_ = nullptr;
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void MainWindow::EraseBackground(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &client, face);
  background_.Draw(dc);
  // The frames are opaque: the picture shows only beside and below them.
  for (const ControlRow& row : kControls) {
    if (row.id == kFrame1 || row.id == kFrame2) {
      const RECT r = ControlRect(kControls, row, dpi_);
      FillRect(dc, &r, face);
    }
  }
}

void MainWindow::Query() {
  const std::string typed = Narrow(WindowText(GetDlgItem(window_, kText1)));
  SetWindowTextW(GetDlgItem(window_, kText2), Widen(core::QueryAnswer(library_, typed)).c_str());
}

void MainWindow::OpenShop() {
  const std::string address = core::ShopAddress(settings_);
  // The address goes to the shell as a document to open; no command line is made from it.
  // The browser starts minimised with the focus, as the program always opened the shop.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(window_, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWMINIMIZED));
  if (result <= 32) {
    ShowError(window_, "无法打开网页浏览器。请在浏览器中访问 " + address + " 。");
  }
}

void MainWindow::ShowAdvancedWindow() {
  if (advanced_window() == nullptr) {
    advanced_window_ = std::make_unique<AdvancedWindow>(library_, settings_, windows_);
    // No owner: the two windows are independent, and closing this one leaves that one open.
    advanced_window_->Create(IsWindowVisible(window_) ? window_ : nullptr);
  }
  advanced_window_->Show();
}

}  // namespace movaro::win32
