// Reading the answers at each screen scale that Windows offers, 100 % to 200 %: at 96, 120,
// 144, 168 and 192 dpi the widest result of every edition of the table fits the advanced
// window's box whole, with a margin, and the main window's box wraps exactly the answer lines
// that the documentation names. The test sets the prefix's LogPixels for each resolution and
// runs itself as a child at it, which makes both windows hidden under wine's null graphics
// driver and measures them in their own fonts; the prefix's resolution is put back at the end.
// Prints the measurements, the failures and "N passed, M failed".

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frontend/tests/table_results.h"
#include "frontend/tests/win32/text_width.h"
#include "frontend/win32/advanced_window.h"
#include "frontend/win32/control_table.h"
#include "frontend/win32/main_window.h"
#include "frontend/win32/program.h"
#include "tests/harness/tally.h"
#include "text/utf16_windows.h"

namespace telvane::win32 {
namespace {

using testing::TextWidth;

using movaro::harness::Tally;

// The room that the advanced window's box keeps to the right of its widest result, in pixels
// at every resolution: a font of another build or hinting may be that much wider.
constexpr int kMargin = 8;

// A screen scale and what the main window's box shows at it.
struct Scale {
  int dpi;
  // The answer lines of the embedded table that the main window's box wraps, UTF-8.
  std::set<std::string> wrapped;
};

// The three longest card types wrap at every resolution; at 120 dpi, where the 15-pt font
// is relatively wider than at the others, four more do.
const std::set<std::string> kThreeLongest = {"【类  别】广东移动一卡双号副号卡",
                                             "【类  别】山东联通青春物语校园卡",
                                             "【类  别】黑龙江联通校园亲情卡"};
const std::vector<Scale> kScales = {
    {96, kThreeLongest},
    {120,
     {"【类  别】广东移动一卡双号副号卡", "【类  别】山东联通青春物语校园卡",
      "【类  别】黑龙江联通校园亲情卡", "【类  别】内蒙古电信CDMA卡", "【类  别】黑龙江电信CDMA卡",
      "【类  别】江苏联通如意通卡", "【类  别】河南移动全球通卡"}},
    {144, kThreeLongest},
    {168, kThreeLongest},
    {192, kThreeLongest},
};

// Returns the file of this test program, which is also the measuring child's.
std::filesystem::path TestFile() {
  wchar_t file[MAX_PATH];
  GetModuleFileNameW(nullptr, file, MAX_PATH);
  return file;
}

// Returns the width of the text area of the edit control `box`.
int TextArea(HWND box) {
  RECT area = {};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  return area.right - area.left;
}

// Measures both windows at `scale`, which the prefix is set to; returns the exit status.
int MeasureAt(const Scale& scale) {
  Tally tally;
  const std::string at = std::to_string(scale.dpi) + " dpi";
  tally.Group(at.c_str());
  if (!tally.Check(ScreenDpi() == scale.dpi,
                   "the screen has " + std::to_string(ScreenDpi()) + " dpi")) {
    return tally.Finish();
  }
  Program program({{TestFile().parent_path()}, {"shop.example.com", "127.0.0.1:9"}});
  if (!tally.Check(program.Start(SW_HIDE), "the program starts")) return tally.Finish();
  HWND form1 = program.main_window()->window();

  // The main window's box: the answer lines of the embedded table that it wraps.
  HWND main_box = GetDlgItem(form1, MainWindow::kText2);
  const int main_room = TextArea(main_box);
  std::set<std::string> wrapped;
  for (const std::string& line :
       core::testing::DistinctAnswerLines(core::testing::TableEditions().front())) {
    if (TextWidth(main_box, movaro::text::Widen(line)) > main_room) wrapped.insert(line);
  }
  std::string shown;
  for (const std::string& line : wrapped) shown += " " + line;
  std::printf("%s: the main box (%d px) wraps %zu lines:%s\n", at.c_str(), main_room,
              wrapped.size(), shown.c_str());
  tally.Check(wrapped == scale.wrapped,
              "the main box wraps the lines that the documentation names");

  // The advanced window's box: the widest result of each edition, with the margin.
  SendMessageW(GetDlgItem(form1, MainWindow::kLabel2), WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(2, 2));
  SendMessageW(GetDlgItem(form1, MainWindow::kLabel2), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  AdvancedWindow* advanced = program.main_window()->advanced_window();
  if (!tally.Check(advanced != nullptr, "Label2 opens the advanced window")) {
    return tally.Finish();
  }
  HWND box = GetDlgItem(advanced->window(), AdvancedWindow::kText2);
  const int room = TextArea(box);
  for (const std::filesystem::path& table : core::testing::TableEditions()) {
    int widest = -1;
    std::string widest_result;
    for (const core::testing::TableResult& r : core::testing::DistinctResults(table)) {
      const int width = TextWidth(box, movaro::text::Widen(r.result));
      if (width > widest) widest = width, widest_result = r.result;
    }
    std::printf("%s: %s: the widest result is %d px in %d, margin %d: %s\n", at.c_str(),
                table.filename().string().c_str(), widest, room, room - widest,
                widest_result.c_str());
    tally.Check(widest + kMargin <= room, table.filename().string() + ": the widest result, " +
                                              std::to_string(widest) + " px, leaves less than " +
                                              std::to_string(kMargin) + " px of " +
                                              std::to_string(room));
  }
  return tally.Finish();
}

// The prefix's resolution, which wine reads when a process starts.
class LogPixels {
 public:
  LogPixels() {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                    KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key_, nullptr);
  }
  LogPixels(const LogPixels&) = delete;
  LogPixels& operator=(const LogPixels&) = delete;
  // Puts back the prefix's own resolution, as the other tests of the prefix expect it.
  ~LogPixels() {
    RegDeleteValueW(key_, L"LogPixels");
    RegCloseKey(key_);
  }

  // Makes `dpi` the resolution of the processes started from now on; returns false if the
  // registry refuses it.
  bool Set(int dpi) {
    const DWORD value = static_cast<DWORD>(dpi);
    return RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
  }

 private:
  HKEY key_ = nullptr;
};

// Runs a measuring child at each scale of kScales; returns the exit status.
int RunEveryScale() {
  Tally tally;
  LogPixels log_pixels;
  for (const Scale& scale : kScales) {
    const std::string at = std::to_string(scale.dpi) + " dpi";
    tally.Group(at.c_str());
    if (!tally.Check(log_pixels.Set(scale.dpi), "LogPixels is set")) continue;
    std::wstring command = L"\"" + TestFile().wstring() + L"\" " + std::to_wstring(scale.dpi);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    std::fflush(stdout);
    if (!tally.Check(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &startup, &child) != FALSE,
                     "the measuring child starts")) {
      continue;
    }
    DWORD status = 99;
    if (WaitForSingleObject(child.hProcess, 240000) != WAIT_OBJECT_0) {
      TerminateProcess(child.hProcess, 99);
      WaitForSingleObject(child.hProcess, INFINITE);
    }
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    tally.Check(status == 0, "every check holds (status " + std::to_string(status) + ")");
  }
  return tally.Finish();
}

}  // namespace
}  // namespace telvane::win32

int wmain(int argc, wchar_t** argv) {
  if (argc == 2) {
    const int dpi = std::wcstol(argv[1], nullptr, 10);
    for (const telvane::win32::Scale& scale : telvane::win32::kScales) {
      if (scale.dpi == dpi) return telvane::win32::MeasureAt(scale);
    }
    return 2;
  }
  return telvane::win32::RunEveryScale();
}
