// Types numbers into movaro.exe on a console, as a user at a Command Prompt does: this
// program takes a console of its own, sets its input code page, writes the keys into the
// console's input with WriteConsoleInputW and runs movaro.exe with that console as its
// standard input and a file as its standard output. A pipe would prove nothing: only a
// console hands the program its input in the console's code page.
//
// Usage: movaro_console_input_test MOVARO_EXE WORK_DIR
// Prints the failures and "N passed, M failed".

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/harness/tally.h"
#include "text/utf16_windows.h"

namespace {

using movaro::harness::Tally;

// Writes a key press and release of `c` into the console's input, as typing it does.
void Type(HANDLE input, wchar_t c, WORD key = 0) {
  INPUT_RECORD records[2] = {};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
    event.bKeyDown = i == 0;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = key;
    event.uChar.UnicodeChar = c;
    // Ctrl-Z is typed with the Ctrl key down.
    if (c == 0x1A) event.dwControlKeyState = LEFT_CTRL_PRESSED;
  }
  DWORD written = 0;
  WriteConsoleInputW(input, records, 2, &written);
}

// Types each line of `lines` and Enter, then Ctrl-Z and Enter, which ends a console's input.
void TypeLines(HANDLE input, const std::wstring& lines) {
  for (const wchar_t c : lines) {
    if (c == L'\n') {
      Type(input, L'\r', VK_RETURN);
    } else {
      Type(input, c);
    }
  }
  Type(input, 0x1A, 'Z');
  Type(input, L'\r', VK_RETURN);
}

std::string ReadFile(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a run of movaro.exe gave: its exit status, standard output and standard error.
struct Result {
  DWORD status = 0;
  std::string out;
  std::string err;
};

// Runs `command` with the console's input as its standard input, its output and errors into
// files of `work`, after typing `lines` into the console; gives up after a minute.
Result RunTyped(const std::wstring& command, const std::wstring& work, const std::wstring& lines) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherit, OPEN_EXISTING, 0, nullptr);
  const std::wstring out_file = work + L"\\console.out";
  const std::wstring err_file = work + L"\\console.err";
  HANDLE out = CreateFileW(out_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, 0, nullptr);
  HANDLE err = CreateFileW(err_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, 0, nullptr);
  FlushConsoleInputBuffer(input);
  TypeLines(input, lines);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process = {};
  std::wstring line = command;
  Result result;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 99);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, &result.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    result.status = 98;
  }
  CloseHandle(input);
  CloseHandle(out);
  CloseHandle(err);
  result.out = ReadFile(out_file);
  result.err = ReadFile(err_file);
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: movaro_console_input_test MOVARO_EXE WORK_DIR\n", stderr);
    return 2;
  }
  const std::wstring movaro = argv[1];
  const std::wstring work = argv[2];
  // A console of this program's own, whatever it was started with; the messages go to the
  // standard output that it was started with.
  HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
  FreeConsole();
  Tally tally;
  if (!tally.Check(AllocConsole() != 0, "a console of its own")) return tally.Finish();
  SetStdHandle(STD_OUTPUT_HANDLE, report);

  // Full-width digits, as a Chinese input method types them, a number with spaces, and a
  // name of a place, which no GBK console code page can pass as UTF-8.
  const std::wstring lines = L"１８９９９９９１２３４\n139 3939 0587\n北京\n";
  const struct {
    const wchar_t* options;
    // Results that the output holds, each after a line end.
    std::vector<std::string> results;
  } kCases[] = {
      {L"--format=tsv",
       {"１８９９９９９１２３４\t1899999\t", "139 3939 0587\t1393939\t0393\t", "北京\t"}},
      // --raw hands each line to the library as its bytes in the output's encoding, here GBK.
      {L"--format=tsv --encoding=gbk --raw", {"139 3939 0587\t139 393\t", "\xB1\xB1\xBE\xA9\t"}},
  };
  for (const UINT code_page : {936u, 65001u}) {
    tally.Group(code_page == 936 ? "code page 936" : "code page 65001");
    tally.Check(SetConsoleCP(code_page) != 0, "the console takes the code page");
    for (const auto& c : kCases) {
      const Result result = RunTyped(L"\"" + movaro + L"\" --lf " + c.options, work, lines);
      bool found = true;
      for (const std::string& wanted : c.results) {
        found = found && result.out.find("\n" + wanted) != std::string::npos;
      }
      tally.Check(result.status == 0 && result.err.empty() && found,
                  movaro::text::Narrow(c.options) + ": the typed lines are answered as typed: " +
                      "status " + std::to_string(result.status) + ", output " +
                      movaro::harness::Printable(result.out) + ", errors " +
                      movaro::harness::Printable(result.err));
    }
  }
  return tally.Finish();
}
