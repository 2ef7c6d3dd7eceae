#include "tests/harness/out_of_memory.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/harness/bound_library.h"
#include "tests/harness/import_patch.h"

namespace movaro::harness {
namespace {

using ExitProcessFunction = void(WINAPI*)(UINT);

// Chain of the blocks that use up the heap; each block's first bytes point to the next.
void* ballast = nullptr;
long releases = 0;
bool exiting = false;
ExitProcessFunction end_process = nullptr;

// Writes a line to standard output without the C run time, which may need memory or be
// shutting down when this runs.
void Say(const char* line) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, lstrlenA(line), &written, nullptr);
}

// Allocates from the process heap until even the smallest block fails.
void ExhaustHeap() {
  const HANDLE heap = GetProcessHeap();
  for (SIZE_T size = SIZE_T{1} << 28; size >= sizeof(void*); size /= 2) {
    while (void* block = HeapAlloc(heap, 0, size)) {
      *static_cast<void**>(block) = ballast;
      ballast = block;
    }
  }
}

void FreeBallast() {
  while (ballast != nullptr) {
    void* next = *static_cast<void**>(ballast);
    HeapFree(GetProcessHeap(), 0, ballast);
    ballast = next;
  }
}

// Stands in for the message box, which would wait for a user: frees the heap again so that
// the rest of the rule can run, reports the box, and answers as if OK was pressed.
int WINAPI ReportMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  FreeBallast();
  std::string hex;
  for (const char* byte = text; byte != nullptr && *byte != '\0'; ++byte) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(*byte));
    hex += digits;
  }
  char line[256];
  std::snprintf(line, sizeof line, "message owner=%s caption=%s type=0x%X text=%s releases=%ld\n",
                owner == nullptr ? "none" : "some", caption != nullptr ? caption : "(null)", type,
                hex.c_str(), releases);
  Say(line);
  return IDOK;
}

BOOL WINAPI ReportHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
  ++releases;
  if (exiting) Say("released again while the process ended\n");
  return HeapFree(heap, flags, block);
}

void WINAPI ReportExitProcess(UINT code) {
  char line[64];
  std::snprintf(line, sizeof line, "exit code=%u releases=%ld\n", code, releases);
  Say(line);
  exiting = true;
  end_process(code);
}

// Returns the child's output and exit code; the code is -1 when it did not start or end.
std::string RunChild(DWORD& exit_code) {
  exit_code = static_cast<DWORD>(-1);
  char path[MAX_PATH];
  if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) return "cannot name the harness";
  std::string command = std::string("\"") + path + "\" " + kOutOfMemoryOption;

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return "cannot make a pipe";
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write;
  startup.hStdError = write;
  PROCESS_INFORMATION child = {};
  const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &child);
  CloseHandle(write);
  if (!started) {
    CloseHandle(read);
    return "cannot start " + command;
  }

  std::string output;
  char chunk[512];
  DWORD got = 0;
  while (ReadFile(read, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
  CloseHandle(read);
  if (WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(child.hProcess, &exit_code);
  }
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return output;
}

}  // namespace

int RunOutOfMemoryChild() {
  const BoundLibrary library = BindLibrary();
  if (library.vfzhm == nullptr) {
    Say("cannot bind VFzhm of Movaro.dll\n");
    return 2;
  }
  end_process = reinterpret_cast<ExitProcessFunction>(ReplaceImport(
      library.module, "KERNEL32.dll", "ExitProcess", reinterpret_cast<void*>(&ReportExitProcess)));
  const bool redirected = end_process != nullptr &&
                          ReplaceImport(library.module, "USER32.dll", "MessageBoxA",
                                        reinterpret_cast<void*>(&ReportMessageBox)) != nullptr &&
                          ReplaceImport(library.module, "KERNEL32.dll", "HeapFree",
                                        reinterpret_cast<void*>(&ReportHeapFree)) != nullptr;
  if (!redirected) {
    Say("Movaro.dll does not import ExitProcess, MessageBoxA and HeapFree by name\n");
    return 2;
  }

  // VFzhm allocates at least its answer, so it meets the exhausted heap whatever else it
  // does or does not allocate.
  ExhaustHeap();
  library.vfzhm("1300000");
  FreeBallast();
  Say("VFzhm returned\n");
  return 3;
}

void CheckOutOfMemoryRule(Tally& tally) {
  DWORD exit_code = 0;
  const std::string output = RunChild(exit_code);
  // The box comes before the unload step, which releases the table text and nothing
  // else: no earlier VFzhm left an answer, and the call's own block is the one that failed.
  const std::string expected =
      "message owner=none caption=error type=0x10 text=C4DAB4E6B2BBD7E3 releases=0\n"
      "exit code=0 releases=1\n";
  tally.Check(output == expected, "the child reported\n" + output + "expected\n" + expected);
  tally.Check(exit_code == 0, "the child's exit code is " + std::to_string(exit_code));
}

}  // namespace movaro::harness
