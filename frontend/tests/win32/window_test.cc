// Drives both windows of Telvane.exe with messages, hidden, under wine's null graphics
// driver: the layout against the designed twips, fonts and colours, the start-up call, the
// answers of the real Movaro.dll, the keys through the program's dialog-key path, the
// advanced query, the windows' lifetimes, and the program file's start-up failures, each run
// as a child process. Prints the failures and "N passed, M failed".

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frontend/tests/table_results.h"
#include "frontend/tests/win32/fake_movaro.h"
#include "frontend/tests/win32/text_width.h"
#include "frontend/win32/advanced_window.h"
#include "frontend/win32/main_window.h"
#include "frontend/win32/message_loop.h"
#include "frontend/win32/program.h"
#include "lookup/testing/answer_cases.h"
#include "tests/harness/tally.h"
#include "text/utf16_windows.h"

namespace telvane::win32 {
namespace {

using testing::TextWidth;

using movaro::harness::Tally;

// The start-up notice and the address that the shop button opens both contain this host, and the
// expected texts below spell it out, so they change together.
constexpr char kShopHost[] = "shop.example.com";
// Nothing listens there: the web view's requests fail at once.
constexpr char kSiteHost[] = "127.0.0.1:9";

// A null module means the running program's own file, so Telvane.exe and Movaro.dll are found
// beside the test whatever the current directory is.
std::filesystem::path TestDirectory() {
  wchar_t file[MAX_PATH];
  GetModuleFileNameW(nullptr, file, MAX_PATH);
  return std::filesystem::path(file).parent_path();
}

// Decodes `bytes` as code page 936. The first conversion only measures and the second fills the
// string. Empty input returns early because MultiByteToWideChar treats a length of 0 as an error.
std::wstring Gbk(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int n =
      MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(n, L'\0');
  MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
  return text;
}

// The same two steps as in Gbk, the other way round, for printing. The explicit length keeps a
// terminating NUL from being counted into the result.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string bytes(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                      nullptr, nullptr);
  return bytes;
}

// Returns `text` with CR and LF shown, for messages.
std::string Shown(const std::wstring& text) {
  std::string shown;
  // Going byte by byte cannot split a character wrongly: in UTF-8 the bytes of a multi-byte
  // character are all 0x80 or above, so none of them equals CR or LF.
  for (char c : Utf8(text)) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else
      shown += c;
  }
  return "\"" + shown + "\"";
}

// The extra character is room for the NUL that GetWindowTextW writes. The length asked for
// beforehand may be more than is copied, so the string is cut to the count actually returned,
// which leaves out the NUL.
std::wstring Text(HWND window) {
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

// Sent rather than posted: the control has the new text when this returns, so a click sent next
// already reads it.
void SetText(HWND window, const std::wstring& text) {
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Runs every message that is waiting the way the program's loop does; a quit message only
// sets `quit`.
void Pump(const WindowList& windows, bool* quit = nullptr) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW hands over a quit message like any other, and it has no window to be dispatched
    // to. Once taken it is gone from the queue, so a caller that cares must pass `quit`. The flag
    // is set here and not cleared, so it has to start as false.
    if (message.message == WM_QUIT) {
      if (quit != nullptr) *quit = true;
      continue;
    }
    // A message that HandleDialogKeys takes is finished; translating and dispatching it as well
    // would let the focused control act on the same key again.
    if (HandleDialogKeys(windows, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Puts a key message for `target` through the program's dialog-key path, then pumps.
void Key(const WindowList& windows, HWND target, UINT message, WPARAM key, LPARAM flags = 1) {
  MSG m = {};
  m.hwnd = target;
  m.message = message;
  m.wParam = key;
  // The low 16 bits of a key message's lParam are the repeat count, so the default of 1 is a
  // single press. Bit 29 says that Alt is held, which a WM_SYSCHAR needs to look real.
  m.lParam = flags;
  m.time = GetTickCount();
  if (!HandleDialogKeys(windows, m)) {
    // Only the character: a key-down through TranslateMessage would make a second one.
    DispatchMessageW(&m);
  }
  Pump(windows);
}

// One row of a window's design. `left` and `top` count from the frame's row, so a frame must have
// a row in the same table for CheckLayout to add its position.
struct Designed {
  int id;
  const char* name;
  // Twips, relative to the frame named by `frame` (0 for the window).
  int frame;
  int left, top, width, height;
};

// The tables of the two windows as designed.
constexpr Designed kForm1[] = {
    {MainWindow::kFrame1, "Frame1", 0, 0, 0, 4575, 1215},
    {MainWindow::kLabel1, "Label1", MainWindow::kFrame1, 120, 480, 855, 255},
    {MainWindow::kText1, "Text1", MainWindow::kFrame1, 1080, 360, 2175, 375},
    {MainWindow::kCommand1, "Command1", MainWindow::kFrame1, 3360, 360, 855, 375},
    {MainWindow::kFrame2, "Frame2", 0, 0, 1200, 4575, 3015},
    {MainWindow::kText2, "Text2", MainWindow::kFrame2, 120, 240, 4095, 2415},
    {MainWindow::kCommand2, "Command2", 0, 0, 4200, 4575, 735},
    {MainWindow::kLabel2, "Label2", 0, 360, 5040, 3855, 255},
};
// No row names a frame here, so each position is already relative to the window: Command1 at 5640,
// 120 twips is expected at 376, 8 pixels, and its 2055 by 495 twips are 137 by 33 pixels.
constexpr Designed kForm2[] = {
    {AdvancedWindow::kLabel1, "Label1", 0, 240, 240, 1215, 375},
    {AdvancedWindow::kText1, "Text1", 0, 1800, 120, 3255, 375},
    {AdvancedWindow::kCommand1, "Command1", 0, 5640, 120, 2055, 495},
    {AdvancedWindow::kText2, "Text2", 0, 360, 720, 7335, 495},
    {AdvancedWindow::kWebBrowser1, "WebBrowser1", 0, 120, 3120, 7575, 1695},
};

// At 96 dpi, where wine runs, a pixel is exactly 15 twips.
constexpr int kTwipsPerPixel = 15;

// Compares the client area with the designed size, then looks up the control of each row by its id
// and compares its rectangle. Each comparison is a check of its own, so one misplaced control does
// not hide the others.
template <std::size_t N>
void CheckLayout(Tally& tally, HWND form, const Designed (&table)[N], int width, int height) {
  RECT client;
  GetClientRect(form, &client);
  // GetClientRect sets left and top to 0, so right and bottom are the size. Form1's 4590 by 5430
  // twips, for example, are 306 by 362 pixels.
  tally.Check(
      client.right == width / kTwipsPerPixel && client.bottom == height / kTwipsPerPixel,
      "client area " + std::to_string(client.right) + " x " + std::to_string(client.bottom));
  for (const Designed& d : table) {
    // Adds the frame's position, one level deep. Text2 of Form1 is at 120, 240 in Frame2, which is
    // at 0, 1200; that gives 120, 1440 twips, or 8, 96 pixels, and a right and bottom edge of 281,
    // 257.
    int left = d.left, top = d.top;
    for (const Designed& frame : table) {
      if (frame.id == d.frame) left += frame.left, top += frame.top;
    }
    HWND control = GetDlgItem(form, d.id);
    RECT r = {};
    GetWindowRect(control, &r);
    // GetWindowRect answers in screen coordinates. Mapping from null, the screen, to the form
    // takes the rectangle as two points and makes it relative to the form's client area, as the
    // table is.
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    const RECT want = {left / kTwipsPerPixel, top / kTwipsPerPixel,
                       (left + d.width) / kTwipsPerPixel, (top + d.height) / kTwipsPerPixel};
    // A missing control fails by its null handle, whatever `r` holds then.
    tally.Check(control != nullptr && EqualRect(&r, &want) != FALSE,
                std::string(d.name) + " at (" + std::to_string(r.left) + ", " +
                    std::to_string(r.top) + ") " + std::to_string(r.right - r.left) + " x " +
                    std::to_string(r.bottom - r.top));
  }
}

// The font is the control's own and is only read here. A negative lfHeight gives the height of the
// characters without the internal leading, so a 12 pixel font reads back as -12. A control that
// was given no font answers WM_GETFONT with null, which fails the check.
void CheckFont(Tally& tally, HWND control, const char* name, int pixels) {
  LOGFONTW font = {};
  auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  GetObjectW(handle, sizeof font, &font);
  tally.Check(handle != nullptr && std::wstring(font.lfFaceName) == L"宋体" &&
                  font.lfCharSet == GB2312_CHARSET && font.lfWeight == FW_NORMAL &&
                  font.lfHeight == -pixels,
              std::string(name) + " font " + Utf8(font.lfFaceName) + " height " +
                  std::to_string(font.lfHeight) + " charset " + std::to_string(font.lfCharSet));
}

// Both programs that this process starts use the same two hosts and differ in the library
// directory alone: the fake library's for the start-up call, the test's own folder for the real
// one.
ProgramOptions Options(const std::filesystem::path& library_directory) {
  return {{library_directory}, {kShopHost, kSiteHost}};
}

// What Text2 of Form1 and Text2 of Form2 hold before a query. They are compared whole, so the runs
// of spaces in the template and the last line break of the notice count.
const std::wstring kShopNotice = L"Quvora购物网\r\n网址：shop.example.com\r\n";
const std::wstring kTemplate = L"手机号码归属地：               姓名:                详细信息：";

// The open command of http addresses in the test's wine prefix, set for the test and put back
// as it was afterwards, so that the shop button starts a program of the test instead of a web
// browser. (Wine reads the classes of the machine only, not a user's own.)
class HttpOpenCommand {
 public:
  HttpOpenCommand() {
    // Opens the key if it exists and creates it otherwise. It needs both rights, since the old
    // command is read now and Set writes through the same handle later.
    RegCreateKeyExW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", 0, nullptr, 0,
                    KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
    wchar_t value[1024] = {};
    // One character of the zeroed buffer is held back: a registry string may be stored without its
    // NUL, and this way the value still ends in one.
    DWORD bytes = sizeof value - sizeof(wchar_t);
    if (RegQueryValueExW(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &bytes) ==
        ERROR_SUCCESS) {
      original_ = value;
    }
  }
  // A copy would write the old command back and close the same key a second time.
  HttpOpenCommand(const HttpOpenCommand&) = delete;
  HttpOpenCommand& operator=(const HttpOpenCommand&) = delete;
  ~HttpOpenCommand() {
    // The value is written through key_, so it must be put back before the key is closed.
    Set(original_);
    RegCloseKey(key_);
  }

  // Makes `command` (%1 is the address) the open command.
  void Set(const std::wstring& command) {
    // A null name means the key's default value, which is where the shell looks for the command.
    // The size is in bytes and, as REG_SZ requires, includes the NUL.
    RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  }

 private:
  HKEY key_ = nullptr;
  std::wstring original_;
};

// Watches a thread for a message box, keeps its text and closes it, so that a handler that
// shows one returns.
class MessageBoxCloser {
 public:
  // The watch begins with construction, so the object must exist before the call that shows the
  // box: that call does not return until the box is closed. The members are built before the body
  // runs, so the worker finds thread_ set and text_ empty.
  explicit MessageBoxCloser(DWORD thread) : thread_(thread) {
    worker_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  // The worker holds this object's address, so a copy would not be the one it writes to.
  MessageBoxCloser(const MessageBoxCloser&) = delete;
  MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;
  ~MessageBoxCloser() {
    // The worker uses this object until it ends, so the object may not go first, even if nobody
    // asked for the text.
    WaitForSingleObject(worker_, INFINITE);
    CloseHandle(worker_);
  }

  // Returns the text of the box, empty if none showed within a minute; waits for the watch.
  std::wstring text() {
    // The wait also orders the two threads: the worker writes text_ before it ends, and it is read
    // only afterwards.
    WaitForSingleObject(worker_, INFINITE);
    return text_;
  }

 private:
  static BOOL CALLBACK Find(HWND window, LPARAM found) {
    wchar_t name[16];
    GetClassNameW(window, name, 16);
    // #32770 is the system's class for dialogs, message boxes included. One that is not visible
    // yet may still be under construction, so it is passed over and a later round finds it.
    if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }

  static DWORD WINAPI Run(void* self_pointer) {
    auto* self = static_cast<MessageBoxCloser*>(self_pointer);
    HWND box = nullptr;
    // 600 rounds with a pause of 100 ms make the minute. A round that finds the box skips its
    // pause.
    for (int waited = 0; waited < 600 && box == nullptr; ++waited) {
      EnumThreadWindows(self->thread_, Find, reinterpret_cast<LPARAM>(&box));
      if (box == nullptr) Sleep(100);
    }
    if (box == nullptr) return 0;
    // The text is read first, because the control that holds it goes away with the box. The OK
    // command is posted, not sent, so the worker can end without waiting for whatever the handler
    // does after the box closes.
    self->text_ = Text(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
  }

  DWORD thread_;
  HANDLE worker_;
  std::wstring text_;
};

// Clicks the button under two open commands in turn: one writes the address it is given to a file,
// which shows exactly what was passed; the other names a program that does not exist, which brings
// up the message. HttpOpenCommand puts the old command back on return.
void ShopButton(Tally& tally, const WindowList& windows, HWND form) {
  tally.Group("shop button");
  HWND command2 = GetDlgItem(form, MainWindow::kCommand2);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path opened =
      std::filesystem::path(temp) / ("telvane-shop-" + std::to_string(GetCurrentProcessId()));
  // A file left under this name by an earlier process with the same id would otherwise be taken
  // for the answer.
  std::filesystem::remove(opened);
  HttpOpenCommand http;

  // The shell opens the address as a document: its open command gets the address alone.
  http.Set(L"C:\\windows\\system32\\cmd.exe /c echo %1>\"" + opened.wstring() + L"\"");
  SendMessageW(command2, BM_CLICK, 0, 0);
  Pump(windows);
  std::string address;
  // The opened program runs on after the click has returned, so its file may be missing or still
  // empty. Both cases lead to another round, for up to a minute.
  for (int waited = 0; waited < 600 && address.empty(); ++waited) {
    Sleep(100);
    FILE* file = _wfopen(opened.c_str(), L"rb");
    if (file == nullptr) continue;
    char line[256] = {};
    if (std::fgets(line, sizeof line, file) != nullptr) address = line;
    std::fclose(file);
    // echo ends its line with a line break, which has to go before the address is compared.
    while (!address.empty() &&
           (address.back() == '\n' || address.back() == '\r' || address.back() == ' ')) {
      address.pop_back();
    }
  }
  tally.Check(address == "http://shop.example.com", "the shop's address is opened: " + address);
  std::filesystem::remove(opened);

  // No program to open it with: the user reads why, and the program keeps running.
  http.Set(L"\"C:\\no such folder\\browser.exe\" \"%1\"");
  std::wstring message;
  {
    // The click stays inside the message box until that is closed, so the watch must already be
    // running. It is given this thread because the sent click is handled here, and the box then
    // belongs to this thread.
    MessageBoxCloser closer(GetCurrentThreadId());
    SendMessageW(command2, BM_CLICK, 0, 0);
    message = closer.text();
  }
  // A quit that was posted while the box was handled would still be waiting in the queue; pumping
  // brings it to light.
  bool quit = false;
  Pump(windows, &quit);
  tally.Check(message.find(L"无法打开网页浏览器") != std::wstring::npos &&
                  message.find(L"http://shop.example.com") != std::wstring::npos,
              "a message says that no browser could be started: " + Shown(message));
  tally.Check(!quit && IsWindow(form), "the program keeps running");
}

// Starts the program against the fake library, then asks the fake what it saw. The two sides share
// no state except the loaded library, so the records are reached through its second export.
void StartUpCall(Tally& tally) {
  tally.Group("start-up call");
  const std::filesystem::path dir = TELVANE_FAKE_MOVARO_DIR;
  Program program(Options(dir));
  const bool started = program.Start(SW_HIDE);
  tally.Check(started, "the program starts against the fake library");
  if (!started) return;
  // This finds a library only if it is already loaded, and adds no reference to it. The full path
  // tells the fake from another Movaro.dll.
  HMODULE fake = GetModuleHandleW((dir / "Movaro.dll").c_str());
  auto calls_of = reinterpret_cast<testing::FakeCallsFunction>(
      reinterpret_cast<void*>(GetProcAddress(fake, "telvane_fake_calls")));
  tally.Check(calls_of != nullptr, "the fake is the library that was loaded");
  if (calls_of == nullptr) return;
  const testing::FakeCall* calls = nullptr;
  // The pointer leads into the fake's own static array, so there is nothing to free. The count
  // covers every call since the library was loaded, so one program alone may have used it before
  // this point.
  const int count = calls_of(&calls);
  tally.Check(count == 1, "one call while Form1 loads, not " + std::to_string(count));
  // A failed check is recorded but does not return, so the first record is read only if there is
  // one.
  if (count >= 1) {
    tally.Check(std::string(calls[0].number) == "139393905878",
                "the call asks about 139393905878, not " + std::string(calls[0].number));
    tally.Check(calls[0].buffer_was_spaces, "the buffer is 100 spaces and a NUL");
    tally.Check(calls[0].windows == 0,
                "no window exists at the call, not " + std::to_string(calls[0].windows));
  }
  HWND form = program.main_window()->window();
  // The fake leaves the buffer as it was given, so this also shows that Form1 does not put the
  // spaces of the start-up call into Text2.
  tally.Check(Text(GetDlgItem(form, MainWindow::kText2)) == kShopNotice,
              "Text2 keeps the shop notice: " + Shown(Text(GetDlgItem(form, MainWindow::kText2))));
  tally.Check(Text(form) == L"TelvaneV1.0", "caption " + Shown(Text(form)));
  tally.Check(GetFocus() == GetDlgItem(form, MainWindow::kText1), "the focus starts in Text1");
}

// Reads the layout, fonts and styles before anything is typed, then goes on to the shop button,
// the queries and the keys, which change the texts. Form1 is still open at the end, as
// AdvancedWindowChecks needs it.
void MainWindowChecks(Tally& tally, Program& program) {
  HWND form = program.main_window()->window();
  const WindowList& windows = program.windows();
  HWND text1 = GetDlgItem(form, MainWindow::kText1);
  HWND text2 = GetDlgItem(form, MainWindow::kText2);
  HWND command1 = GetDlgItem(form, MainWindow::kCommand1);

  tally.Group("Form1 layout");
  CheckLayout(tally, form, kForm1, 4590, 5430);
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  tally.Check((style & WS_THICKFRAME) && (style & WS_MINIMIZEBOX) && (style & WS_SYSMENU) &&
                  !(style & WS_MAXIMIZEBOX),
              "resizable, minimise button and close box, no maximise button");
  CheckFont(tally, text1, "Text1", 19);
  CheckFont(tally, text2, "Text2", 20);
  CheckFont(tally, GetDlgItem(form, MainWindow::kLabel1), "Label1", 12);
  tally.Check(Text(command1) == L"查询(&F)", "Command1 reads " + Shown(Text(command1)));
  // The low four bits of a button's style are its type; the mask removes the general window styles
  // before the comparison. A default button would respond to Enter in Text1, which the keys group
  // below tests from the other side.
  tally.Check((GetWindowLongW(command1, GWL_STYLE) & 0x0F) == BS_PUSHBUTTON,
              "Command1 is not a default button");
  tally.Check(Text(GetDlgItem(form, MainWindow::kFrame1)) == L"要查询的手机号码（不得少于7位）",
              "Frame1's caption");
  for (HWND box : {text1, text2}) {
    const auto limit = static_cast<unsigned long>(SendMessageW(box, EM_GETLIMITTEXT, 0, 0));
    // An edit control without a limit reports 0x7FFFFFFE if it has one line and 0xFFFFFFFF if it
    // has several. Taken as signed, the second would be -1 and fall below the bound, hence the
    // unsigned type.
    tally.Check(limit >= 0x7FFFFFFEul, "no length limit: " + std::to_string(limit));
  }
  HWND label2 = GetDlgItem(form, MainWindow::kLabel2);
  // Asks the form the question that a static control asks its parent before it draws, with a
  // memory device context instead of one for the screen. The colour the form chose can then be
  // read from that context.
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(label2));
  tally.Check(GetTextColor(dc) == RGB(0, 0, 192), "Label2 is drawn in RGB(0, 0, 192)");
  DeleteDC(dc);
  // The message the form gets when the mouse moves over Label2: the hit-test code in the low word,
  // the mouse message in the high one. Standard cursors are shared, so equal handles mean the same
  // cursor.
  SendMessageW(form, WM_SETCURSOR, reinterpret_cast<WPARAM>(label2),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  tally.Check(GetCursor() == LoadCursorW(nullptr, IDC_HAND), "a hand over Label2");

  ShopButton(tally, windows, form);

  tally.Group("answers");
  // Types, clicks Command1 and reads the answer. The click is sent, so its handler has returned
  // before the pump, which then only works off what it may have posted.
  auto query = [&](const std::wstring& typed) {
    SetText(text1, typed);
    SendMessageW(command1, BM_CLICK, 0, 0);
    Pump(windows);
    return Text(text2);
  };
  // The numbers and answers of the cases are GBK bytes, while the controls hold UTF-16, so both
  // sides are decoded with the same function before they are compared.
  for (const auto& c : movaro::testing::kAnswerCases) {
    const std::wstring got = query(Gbk(c.number));
    tally.Check(got == Gbk(movaro::testing::ExpectedAnswer(c)),
                movaro::harness::Printable(c.number) + " gives " + Shown(got));
  }
  for (const char* number : movaro::testing::kShortNumbers) {
    // The box is filled beforehand, so finding it empty proves that this query cleared it.
    SetText(text2, L"before");
    const std::wstring got = query(Gbk(number));
    tally.Check(got.empty(), movaro::harness::Printable(number) + " empties Text2: " + Shown(got));
  }
  // One character that GBK lacks becomes one "?": seven bytes, a prefix the table lacks.
  const std::wstring empty_fields = L"【区  号】\r\n【所属省】\r\n【所属市】\r\n【类  别】\r\n";
  tally.Check(query(L"\U0001F600139393") == empty_fields, "a character outside GBK becomes ?");
  // Spaces are not trimmed from what is typed: " 139393" is the key, which no line holds.
  tally.Check(query(L" 1393939") == empty_fields, "the typed text is passed as it is");
  SetText(text2, L"edited by the user");
  // Searching backwards from position 0 can match only there, so this asks whether the text begins
  // with the answer. Anything kept in front of it would fail.
  tally.Check(query(L"13939390587").rfind(L"【区  号】0393\r\n", 0) == 0,
              "a query replaces the whole of Text2");

  tally.Group("keys");
  SetText(text1, L"13000001234");
  SetText(text2, kShopNotice);
  SetFocus(text1);
  // Enter reaches a control as a key-down and then as the character it translates to. Key makes no
  // character of its own from a key-down, so both are put through here, as either could start a
  // query.
  Key(windows, text1, WM_KEYDOWN, VK_RETURN);
  Key(windows, text1, WM_CHAR, L'\r');
  tally.Check(Text(text2) == kShopNotice, "Enter in Text1 starts no query: " + Shown(Text(text2)));
  // 1 | (1 << 29) is one press with Alt held, which makes the letter a mnemonic; it matches the &F
  // of Command1's caption. Text1 still holds 13000001234, so the answer must begin with area code
  // 010.
  Key(windows, text1, WM_SYSCHAR, L'f', 1 | (1 << 29));
  tally.Check(Text(text2).rfind(L"【区  号】010\r\n", 0) == 0,
              "Alt+F runs the query: " + Shown(Text(text2)));
  // Starts with the control after Text1, where the focus is put first, and ends with Text1, so the
  // last step shows that Tab wraps round. Each Tab goes to whatever has the focus by then.
  const int tab_order[] = {MainWindow::kCommand1, MainWindow::kText2, MainWindow::kCommand2,
                           MainWindow::kText1};
  SetFocus(text1);
  for (int id : tab_order) {
    Key(windows, GetFocus(), WM_KEYDOWN, VK_TAB);
    tally.Check(GetFocus() == GetDlgItem(form, id), "Tab moves to control " + std::to_string(id) +
                                                        ", not " +
                                                        std::to_string(GetDlgCtrlID(GetFocus())));
  }
}

// Clicks Label2 of `form` as the mouse does.
void ClickLabel2(const WindowList& windows, HWND form) {
  // The messages go straight to the label, which works although the windows are hidden and real
  // mouse input could not reach them. The point 2, 2 lies inside its 257 by 17 pixels.
  HWND label = GetDlgItem(form, MainWindow::kLabel2);
  SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  Pump(windows);
}

// The enumeration includes hidden windows, which matters because nothing here is shown. Returning
// TRUE keeps it going, so a second Form2 would be counted as well.
BOOL CALLBACK CountForm2Window(HWND window, LPARAM count) {
  wchar_t name[64];
  GetClassNameW(window, name, 64);
  if (std::wstring(name) == L"TelvaneForm2") ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Returns how many Form2 windows the program has.
int CountForm2() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountForm2Window, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Every result of every edition of the table, in Text2's own font, within Text2's text area;
// then the widest of the embedded table through the window and the real library.
void ResultsFitTheBox(Tally& tally, const WindowList& windows, HWND form) {
  tally.Group("the whole result in the box");
  HWND text1 = GetDlgItem(form, AdvancedWindow::kText1);
  HWND text2 = GetDlgItem(form, AdvancedWindow::kText2);
  RECT area = {};
  // The formatting rectangle is where the control lays its text out. It leaves out border and
  // margins, so the client area would promise more room than there is.
  SendMessageW(text2, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const int room = area.right - area.left;
  std::optional<core::testing::TableResult> embedded_widest;
  for (const std::filesystem::path& table : core::testing::TableEditions()) {
    const std::vector<core::testing::TableResult> results = core::testing::DistinctResults(table);
    const core::testing::TableResult* widest = nullptr;
    // Starting below 0 lets even a result of width 0 be taken, so `widest` stays null only for a
    // table without results.
    int widest_width = -1;
    for (const core::testing::TableResult& r : results) {
      const int width = TextWidth(text2, movaro::text::Widen(r.result));
      if (width > widest_width) widest = &r, widest_width = width;
    }
    if (!tally.Check(widest != nullptr, table.string() + " gives results")) continue;
    tally.Check(widest_width <= room, table.filename().string() + ": the widest of " +
                                          std::to_string(results.size()) + " results is " +
                                          std::to_string(widest_width) + " px in a text area of " +
                                          std::to_string(room) + ": " + widest->result);
    // TableEditions lists the embedded table first, and a value once set is not replaced by later
    // editions. It is a copy, because `widest` points into `results`, which ends with this round.
    if (!embedded_widest) embedded_widest = *widest;
  }
  if (!embedded_widest) return;
  // Four zeros make a full number of the seven-digit prefix: 1393939 becomes 13939390000. Digits
  // are ASCII, so Gbk only widens them.
  const std::string number = embedded_widest->prefix + "0000";
  SetText(text1, Gbk(number));
  SendMessageW(GetDlgItem(form, AdvancedWindow::kCommand1), BM_CLICK, 0, 0);
  Pump(windows);
  const std::wstring shown = Text(text2);
  // The widths above were measured on strings built from the table's records. The equality ties
  // them to what the window shows when the library answers.
  tally.Check(
      shown == movaro::text::Widen(embedded_widest->result) && TextWidth(text2, shown) <= room,
      "the window shows the widest result of the embedded table whole for " + number + ": " +
          Shown(shown));
}

void AdvancedWindowChecks(Tally& tally, Program& program) {
  HWND form1 = program.main_window()->window();
  const WindowList& windows = program.windows();

  tally.Group("Form2 layout");
  ClickLabel2(windows, form1);
  AdvancedWindow* advanced = program.main_window()->advanced_window();
  tally.Check(advanced != nullptr, "a click on Label2 opens Form2");
  if (advanced == nullptr) return;
  HWND form = advanced->window();
  CheckLayout(tally, form, kForm2, 7785, 4860);
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  tally.Check((style & WS_SYSMENU) && !(style & WS_THICKFRAME) && !(style & WS_MINIMIZEBOX) &&
                  !(style & WS_MAXIMIZEBOX),
              "fixed border, close box only");
  tally.Check(GetWindow(form, GW_OWNER) == nullptr, "Form2 has no owner");
  tally.Check(Text(form) == L"高级功能查询", "caption " + Shown(Text(form)));
  HWND text1 = GetDlgItem(form, AdvancedWindow::kText1);
  HWND text2 = GetDlgItem(form, AdvancedWindow::kText2);
  tally.Check(Text(text1).empty() && Text(text2) == kTemplate, "the initial texts");
  CheckFont(tally, text1, "Text1", 12);
  RECT work, frame;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(form, &frame);
  tally.Check(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
                  frame.bottom <= work.bottom,
              "Form2 lies wholly on the screen");

  ClickLabel2(windows, form1);
  tally.Check(CountForm2() == 1 && program.main_window()->advanced_window()->window() == form,
              "a second click leaves one Form2");

  tally.Group("advanced query");
  const std::wstring puyang = L"手机号码归属地：河南濮阳市 0393 姓名:无 详细信息：河南移动全球通卡";
  const std::wstring hint = L"请输入11位手机号码：中国大陆的手机号码是以1开头的11位数字";
  struct Case {
    const wchar_t* typed;
    std::wstring result;
  };
  const Case cases[] = {
      {L"13939390587", puyang},
      {L" 139 3939 0587 ", puyang},
      {L"+86 139-3939-0587", puyang},
      {L"0086-13939390587", puyang},
      {L"8613939390587", puyang},
      {L"１３９　３９３９　０５８７", puyang},
      {L"13000001234", L"手机号码归属地：北京市 010 姓名:无 详细信息：北京联通GSM卡"},
      {L"15400001234", L"手机号码归属地：未知 姓名:无 详细信息：号段1540000不在号段表中"},
      {L"1393939058", hint},
      {L"139393905878", hint},
      {L"1393939O587", hint},
      {L"23939390587", hint},
      {L"", hint},
      {L"1393939\U0001F6000587", hint},
  };
  HWND command1 = GetDlgItem(form, AdvancedWindow::kCommand1);
  for (const Case& c : cases) {
    SetText(text1, c.typed);
    SendMessageW(command1, BM_CLICK, 0, 0);
    Pump(windows);
    tally.Check(Text(text2) == c.result, Shown(c.typed) + " gives " + Shown(Text(text2)));
  }

  ResultsFitTheBox(tally, windows, form);

  tally.Group("lifetimes");
  SendMessageW(form, WM_CLOSE, 0, 0);
  Pump(windows);
  tally.Check(program.main_window()->advanced_window() == nullptr && CountForm2() == 0,
              "closing Form2 discards it");
  ClickLabel2(windows, form1);
  advanced = program.main_window()->advanced_window();
  tally.Check(advanced != nullptr &&
                  Text(GetDlgItem(advanced->window(), AdvancedWindow::kText1)).empty() &&
                  Text(GetDlgItem(advanced->window(), AdvancedWindow::kText2)) == kTemplate,
              "reopened, Form2 starts with its initial texts");
  bool quit = false;
  SendMessageW(form1, WM_CLOSE, 0, 0);
  Pump(windows, &quit);
  tally.Check(!quit && advanced != nullptr && IsWindow(advanced->window()),
              "closing Form1 leaves Form2 and the program running");
  if (advanced != nullptr) SendMessageW(advanced->window(), WM_CLOSE, 0, 0);
  Pump(windows, &quit);
  tally.Check(quit, "closing the last window ends the program");
}

// A copy of Telvane.exe in a folder of its own, with what the case puts beside it.
struct StartFailure {
  // Begins each report on the case, so a failure can be traced to its row.
  const char* name;
  // A library to put beside the program, or empty.
  std::filesystem::path beside;
  // The bytes of a Movaro.dll beside the program that is no library, when there is one.
  std::optional<std::string> beside_bytes;
  // A library to put into the current directory only, or empty.
  std::filesystem::path in_current_directory;
  // A library to put into the system's directory for the time of the case, or empty.
  std::filesystem::path in_system_directory;
};

// The state of one look over the desktop: `process` says whose windows to look for, the other two
// are the findings.
struct ChildWindows {
  DWORD process;
  HWND message_box = nullptr;
  int others = 0;
};

BOOL CALLBACK FindChildWindows(HWND window, LPARAM state) {
  auto* found = reinterpret_cast<ChildWindows*>(state);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // EnumWindows goes through the windows of the whole desktop, so those of other processes are
  // left out here, and so are hidden ones, which a user would not see.
  if (process != found->process || !IsWindowVisible(window)) return TRUE;
  wchar_t name[64];
  GetClassNameW(window, name, 64);
  if (std::wstring(name) == L"#32770") {
    found->message_box = window;
  } else {
    ++found->others;
  }
  return TRUE;
}

// Returns the system's text for `code` in this process's language, %1 filled with `file`.
std::wstring SystemText(DWORD code, const std::wstring& file) {
  // With FORMAT_MESSAGE_ARGUMENT_ARRAY the last parameter is an array of DWORD_PTR and no real
  // va_list, hence the cast. The buffer starts zeroed, so a code for which the system has no text
  // gives an empty string.
  DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(file.c_str())};
  wchar_t text[1024] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, code, 0, text,
                 1024, reinterpret_cast<va_list*>(inserts));
  // The system's messages end in a line break. It is cut off so that CheckMessage can compare the
  // text with the very end of the box's message.
  std::wstring line = text;
  while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
  return line;
}

// What the message of `c` must say, for a program whose Movaro.dll would be `dll`.
void CheckMessage(Tally& tally, const StartFailure& c, const std::wstring& message,
                  const std::filesystem::path& dll) {
  const std::string name = c.name;
  tally.Check(message.find(L"无法启动") != std::wstring::npos &&
                  message.find(L"%1") == std::wstring::npos &&
                  message.find(L"error") == std::wstring::npos,
              name + ": a Chinese message, every insert filled: " + Shown(message));
  // The cases with bytes leave `beside` empty too, so they must be told apart before the test for
  // an empty `beside`.
  if (c.beside_bytes) {
    // What failed, in Chinese with the system's code, then the system's own words on a line
    // of their own, in the user's language, naming the file.
    const std::wstring what = L"无法加载查询库 " + dll.wstring() + L"（系统错误 ";
    const std::size_t at = message.find(what);
    // The code is taken from the message itself, as different bad files may fail with different
    // codes. Reading stops at the first character that is no digit, so "193）" gives 193. If the
    // expected words are absent the code is 0, which fails the check below.
    const DWORD code = at == std::wstring::npos
                           ? 0
                           : std::wcstoul(message.c_str() + at + what.size(), nullptr, 10);
    const std::wstring system = SystemText(code, dll.wstring());
    tally.Check(code != 0 && !system.empty() &&
                    message.find(L"\n" + system) != std::wstring::npos && message.ends_with(system),
                name + ": what failed, then the system's words for error " + std::to_string(code) +
                    " on a line of their own: " + Shown(message));
  } else if (c.beside.empty()) {
    // Nothing beside the program: it looked in its own folder alone, and says so.
    tally.Check(
        message.find(L"找不到查询库 Movaro.dll") != std::wstring::npos &&
            message.find(dll.parent_path().wstring()) != std::wstring::npos &&
            message.find(L"系统的库搜索路径") == std::wstring::npos,
        name + ": the message names the program's folder as the only place: " + Shown(message));
  } else {
    tally.Check(message.find(L"zhm") != std::wstring::npos,
                name + ": the message names zhm: " + Shown(message));
  }
}

// Gives each case a fresh folder with its own copy of Telvane.exe, starts it, and expects a single
// message box with the right text and exit status 1. The program runs as a child because both the
// folder it lies in and its exit status are part of the test.
void StartFailures(Tally& tally) {
  tally.Group("start-up failures");
  const std::filesystem::path bin = TestDirectory();
  const std::filesystem::path fakes = TELVANE_FAKE_WITHOUT_ZHM_DIR;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  wchar_t system_directory[MAX_PATH];
  GetSystemDirectoryW(system_directory, MAX_PATH);
  const std::filesystem::path root =
      std::filesystem::path(temp) / ("telvane-start-" + std::to_string(GetCurrentProcessId()));
  // Two cases put a library where the program is not meant to look, in the system's directory and
  // in the current one. They leave `beside` empty, so CheckMessage expects the same message from
  // them as with no library at all.
  const StartFailure cases[] = {
      {"no library", {}, {}, {}, {}},
      {"a library in the system's directory only",
       {},
       {},
       {},
       std::filesystem::path(TELVANE_FAKE_MOVARO_DIR) / "Movaro.dll"},
      {"a library without zhm", fakes / "Movaro.dll", {}, {}, {}},
      {"the library in the current directory only", {}, {}, bin / "Movaro.dll", {}},
      {"an empty Movaro.dll", {}, "", {}, {}},
      {"a text file named Movaro.dll", {}, "Movaro.dll is the lookup library.\r\n", {}, {}},
  };
  // Wine reuses process ids: a run that was cut short may have left the same folder.
  std::error_code ignored;
  // With an error code the call does not throw, so a folder that cannot be removed does not stop
  // the run here.
  std::filesystem::remove_all(root, ignored);
  int n = 0;
  for (const StartFailure& c : cases) {
    // Chinese in the folder's name: the messages name it in any code page.
    const std::filesystem::path dir = root / (L"第" + std::to_wstring(++n) + L"例");
    // The program's folder and its current directory are kept apart, so that a case can put a
    // library into one of them without the other having it.
    const std::filesystem::path program_dir = dir / "bin";
    const std::filesystem::path current = dir / "work";
    std::filesystem::create_directories(program_dir);
    std::filesystem::create_directories(current);
    std::filesystem::copy_file(bin / "Telvane.exe", program_dir / "Telvane.exe");
    if (!c.beside.empty()) std::filesystem::copy_file(c.beside, program_dir / "Movaro.dll");
    if (c.beside_bytes) {
      std::ofstream(program_dir / "Movaro.dll", std::ios::binary) << *c.beside_bytes;
    }
    if (!c.in_current_directory.empty()) {
      std::filesystem::copy_file(c.in_current_directory, current / "Movaro.dll");
    }
    const std::filesystem::path planted = std::filesystem::path(system_directory) / "Movaro.dll";
    if (!c.in_system_directory.empty()) {
      // Overwriting keeps a file that is already there from making the copy fail.
      std::filesystem::copy_file(c.in_system_directory, planted,
                                 std::filesystem::copy_options::overwrite_existing);
    }

    // Quoted, because the path may contain spaces. CreateProcessW may write into the command line
    // it is given, so it needs this string's own buffer and not a literal.
    std::wstring command = L"\"" + (program_dir / "Telvane.exe").wstring() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    if (!tally.Check(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    current.c_str(), &startup, &child) != FALSE,
                     std::string(c.name) + ": Telvane.exe starts")) {
      continue;
    }
    // Wait up to two minutes for the message box, which a loaded machine can delay, or for
    // any other window, which means the program started.
    ChildWindows found = {child.dwProcessId};
    for (int waited = 0; waited < 1200 && found.message_box == nullptr && found.others == 0;
         ++waited) {
      // Also the pause between two looks: 1200 waits of 100 ms make the two minutes. It returns at
      // once when the child has ended, after which no window can appear.
      if (WaitForSingleObject(child.hProcess, 100) == WAIT_OBJECT_0) break;
      // Each look starts with a new state, so `found` describes the last one alone.
      found = {child.dwProcessId};
      EnumWindows(FindChildWindows, reinterpret_cast<LPARAM>(&found));
    }
    // Without a box the message is empty, and the checks that follow still run and report what is
    // absent.
    const std::wstring message =
        found.message_box != nullptr ? Text(GetDlgItem(found.message_box, 0xFFFF)) : std::wstring();
    tally.Check(found.message_box != nullptr, std::string(c.name) + ": a message box");
    tally.Check(found.others == 0, std::string(c.name) + ": no other window shows");
    // The message is searched for this exact spelling, so the path is brought to its plain form
    // with uniform separators.
    CheckMessage(tally, c, message, (program_dir / "Movaro.dll").lexically_normal());
    if (found.message_box != nullptr) PostMessageW(found.message_box, WM_COMMAND, IDOK, 0);
    DWORD status = STILL_ACTIVE;
    // Another window means that the program did start and would keep running, so it gets no time
    // to end by itself. It is then ended with status 99, which the check for status 1 reports.
    if (WaitForSingleObject(child.hProcess, found.others == 0 ? 120000 : 0) != WAIT_OBJECT_0) {
      TerminateProcess(child.hProcess, 99);
      // TerminateProcess only begins the end. The wait makes sure that the exit code is final and
      // the files are no longer in use before they are removed.
      WaitForSingleObject(child.hProcess, 120000);
    }
    GetExitCodeProcess(child.hProcess, &status);
    tally.Check(status == 1, std::string(c.name) + ": exit status " + std::to_string(status));
    // CreateProcessW returns a handle to the thread as well as to the process, and the caller has
    // to close both.
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    // Windows does not delete a library that a running process has loaded, so this comes after the
    // child has ended.
    if (!c.in_system_directory.empty()) std::filesystem::remove(planted, ignored);
  }
  std::filesystem::remove_all(root, ignored);
}

// Each Program is gone before the next step begins, so two of them do not share this thread, whose
// windows are counted. If the real library does not load, the window checks are skipped, as they
// need a main window. StartFailures works with child processes and runs in either case.
int Main() {
  Tally tally;
  StartUpCall(tally);
  {
    Program program(Options(TestDirectory()));
    tally.Group("real library");
    if (tally.Check(program.Start(SW_HIDE), "the program starts against Movaro.dll")) {
      MainWindowChecks(tally, program);
      AdvancedWindowChecks(tally, program);
    }
  }
  StartFailures(tally);
  return tally.Finish();
}

}  // namespace
}  // namespace telvane::win32

int main() { return telvane::win32::Main(); }
