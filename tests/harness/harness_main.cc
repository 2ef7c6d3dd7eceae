// Runs the library's cases against the real Movaro.dll, bound the way a Windows program
// binds it: LoadLibraryA by bare file name, GetProcAddress by name and by ordinal, and a
// sample of numbers against the literal lookup. Prints
// the failures and "N passed, M failed"; the exit code is 0 only when nothing failed.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "lookup/testing/answer_cases.h"
#include "lookup/testing/test_bytes.h"
#include "tests/harness/bound_library.h"
#include "tests/harness/differential_sample.h"
#include "tests/harness/heap_watch.h"
#include "tests/harness/out_of_memory.h"
#include "tests/harness/tally.h"

namespace movaro::harness {
namespace {

constexpr std::size_t kBufferSize = 100;
const std::string kSpaces(kBufferSize, ' ');

// Returns the 100 bytes of a buffer of spaces after zhm wrote into it.
std::string ZhmIntoSpaces(ZhmFunction zhm, const char* number) {
  return testing::ZhmInto(zhm, number, ' ', kBufferSize);
}

// Returns the expected answer of the shared case for `number`.
std::string AnswerFor(const char* number) {
  for (const auto& c : testing::kAnswerCases) {
    if (std::strcmp(c.number, number) == 0) return testing::ExpectedAnswer(c);
  }
  return "no case for " + std::string(number);
}

std::string Quoted(const char* number) {
  if (number == nullptr) return "null";
  std::string quoted = "\"";
  quoted += Printable(number);
  quoted += '"';
  return quoted;
}

void CheckExports(Tally& tally, const BoundLibrary& library) {
  tally.Group("exports");
  tally.Check(library.zhm != nullptr, "GetProcAddress finds zhm");
  tally.Check(library.vfzhm != nullptr, "GetProcAddress finds VFzhm");
  tally.Check(AsFunction<VFzhmFunction>(GetProcAddress(library.module, MAKEINTRESOURCEA(1))) ==
                  library.vfzhm,
              "ordinal 1 is VFzhm");
  tally.Check(
      AsFunction<ZhmFunction>(GetProcAddress(library.module, MAKEINTRESOURCEA(2))) == library.zhm,
      "ordinal 2 is zhm");
  tally.Check(GetProcAddress(library.module, MAKEINTRESOURCEA(3)) == nullptr, "no ordinal 3");
  for (const char* decorated : {"zhm@8", "_zhm@8", "VFzhm@4", "_VFzhm@4"}) {
    tally.Check(GetProcAddress(library.module, decorated) == nullptr,
                std::string("no decorated export ") + decorated);
  }
}

void CheckZhm(Tally& tally, const BoundLibrary& library) {
  tally.Group("zhm writes the answer and nothing behind it");
  for (const auto& c : testing::kAnswerCases) {
    const std::string answer = testing::ExpectedAnswer(c);
    const std::string buffer = ZhmIntoSpaces(library.zhm, c.number);
    tally.Check(buffer == answer + kSpaces.substr(answer.size()),
                Quoted(c.number) + " wrote " + Printable(buffer));
  }

  tally.Group("zhm with a short or absent number writes nothing");
  for (const char* number : testing::kShortNumbers) {
    tally.Check(ZhmIntoSpaces(library.zhm, number) == kSpaces, Quoted(number));
  }
  tally.Check(ZhmIntoSpaces(library.zhm, nullptr) == kSpaces, "null");

  tally.Group("the caller's number is never written");
  char number[] = "139393905878";
  ZhmIntoSpaces(library.zhm, number);
  library.vfzhm(number);
  tally.Check(std::strcmp(number, "139393905878") == 0, "number became " + Quoted(number));
}

void CheckVFzhm(Tally& tally, const BoundLibrary& library) {
  tally.Group("VFzhm returns the answer, never null");
  for (const auto& c : testing::kAnswerCases) {
    const char* answer = library.vfzhm(c.number);
    tally.Check(answer != nullptr && answer == testing::ExpectedAnswer(c),
                Quoted(c.number) + " returned " + Quoted(answer));
  }
  const char* empty = library.vfzhm(nullptr);
  tally.Check(empty != nullptr && *empty == '\0' && InImage(library.module, empty),
              "null gives the empty text inside the DLL's image");
  for (const char* number : testing::kShortNumbers) {
    tally.Check(library.vfzhm(number) == empty, Quoted(number) + " gives the same empty text");
  }

  tally.Group("VFzhm takes its previous answer as the number");
  const char* first = library.vfzhm("1300000");
  ResetHeapWatch();
  // The answer's first seven bytes occur nowhere in the table.
  const std::string second = library.vfzhm(first);
  tally.Check(WatchedHeapCalls().Released(first), "the first answer was released");
  tally.Check(second == library.vfzhm("1540000"), "answer " + Printable(second));

  tally.Group("zhm leaves the last answer alone");
  const char* last = library.vfzhm("1899999");
  ResetHeapWatch();
  ZhmIntoSpaces(library.zhm, "1300000");
  tally.Check(!WatchedHeapCalls().Released(last), "zhm released the last answer");
  tally.Check(last == AnswerFor("1899999"), "the last answer changed");
}

// The callee removes its 8 bytes of arguments: through a pointer that also claims a
// 32-bit result, the stack pointer is the same after many calls as before them.
__attribute__((noinline)) void CheckCalleeCleansTheStack(Tally& tally,
                                                         const BoundLibrary& library) {
  tally.Group("zhm removes its arguments from the stack");
  using ZhmWithResult = int(__stdcall*)(const char* number, char* buffer);
  const auto zhm = reinterpret_cast<ZhmWithResult>(reinterpret_cast<void*>(library.zhm));
  constexpr int kCalls = 10000;
  char buffer[kBufferSize];
  std::memset(buffer, ' ', kBufferSize);
  volatile int ignored = 0;
  std::uintptr_t before = 0;
  std::uintptr_t after = 0;
  asm volatile("movl %%esp, %0" : "=r"(before));
  for (int i = 0; i < kCalls; ++i) ignored = zhm("1303002", buffer);
  asm volatile("movl %%esp, %0" : "=r"(after));
  (void)ignored;
  tally.Check(before == after, "the stack pointer moved by " +
                                   std::to_string(static_cast<long>(after - before)) +
                                   " bytes over " + std::to_string(kCalls) + " calls");
  const std::string answer = AnswerFor("1303002");
  tally.Check(std::string(buffer, kBufferSize) == answer + kSpaces.substr(answer.size()),
              "1303002 wrote " + Printable(std::string(buffer, kBufferSize)));
}

DWORD WINAPI DoNothing(LPVOID) { return 0; }

void CheckHeapUse(Tally& tally, const BoundLibrary& library) {
  tally.Group("a call holds no memory after it returns");
  library.vfzhm("1300000");
  ResetHeapWatch();
  for (const char* number : {"1300000", "1540000", "1", "00000,0"}) {
    ZhmIntoSpaces(library.zhm, number);
  }
  const HeapCalls& calls = WatchedHeapCalls();
  tally.Check(calls.allocations == calls.releases,
              "zhm: " + std::to_string(calls.allocations) + " allocations, " +
                  std::to_string(calls.releases) + " releases");
  // Each answer replaces the last one, so only the last answer stays.
  library.vfzhm("1899999");
  library.vfzhm("1303002");
  tally.Check(calls.allocations >= 2 && calls.allocations == calls.releases,
              "VFzhm: " + std::to_string(calls.allocations) + " allocations, " +
                  std::to_string(calls.releases) + " releases");
  tally.Check(calls.only_zero_filled, "every block is zero-filled");
  tally.Check(calls.only_process_heap, "every block is on the process heap");

  tally.Group("threads that start and end cause no work");
  ResetHeapWatch();
  for (int i = 0; i < 4; ++i) {
    const HANDLE thread = CreateThread(nullptr, 0, DoNothing, nullptr, 0, nullptr);
    tally.Check(thread != nullptr, "CreateThread");
    if (thread == nullptr) continue;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  tally.Check(WatchedHeapCalls().allocations == 0 && WatchedHeapCalls().releases == 0,
              "thread attach or detach used the heap");
}

// Unloads the library and checks what the unload step released: the table text, of the
// table's size and one NUL, then the last answer when there is one.
void CheckUnload(Tally& tally, BoundLibrary& library, const char* last_answer) {
  ResetHeapWatch();
  tally.Check(FreeLibrary(library.module) != 0, "FreeLibrary");
  library = BoundLibrary();
  const HeapCalls& calls = WatchedHeapCalls();
  const long expected = last_answer != nullptr ? 2 : 1;
  if (!tally.Check(calls.releases == expected, std::to_string(calls.releases) + " releases, " +
                                                   std::to_string(expected) + " expected")) {
    return;
  }
  tally.Check(calls.released[0].size == MOVARO_TABLE_BYTES + 1,
              "first release is a block of " + std::to_string(calls.released[0].size) +
                  " bytes, not the table text");
  if (last_answer != nullptr) {
    tally.Check(calls.released[1].block == last_answer, "second release is the last answer");
  }
}

void CheckUnloadAndReload(Tally& tally, BoundLibrary& library) {
  tally.Group("unload releases the table text and the last answer");
  CheckUnload(tally, library, library.vfzhm("1382214"));

  tally.Group("a library loaded again builds its table anew");
  library = BindLibrary();
  if (!tally.Check(library.zhm != nullptr && WatchHeap(library.module), "binding again")) return;
  tally.Check(ZhmIntoSpaces(library.zhm, "1382214").starts_with(AnswerFor("1382214")),
              "answer after the reload");

  tally.Group("unload without VFzhm releases the table text only");
  CheckUnload(tally, library, nullptr);
}

int RunHarness() {
  Tally tally;
  tally.Group("binding Movaro.dll by file name");
  BoundLibrary library = BindLibrary();
  if (!tally.Check(library.module != nullptr, "LoadLibraryA(\"Movaro.dll\") failed with error " +
                                                  std::to_string(GetLastError()))) {
    return tally.Finish();
  }
  CheckExports(tally, library);
  if (library.zhm == nullptr || library.vfzhm == nullptr) return tally.Finish();
  // Without the watch the cases still run; those that count heap calls then fail.
  tally.Group("watching the DLL's heap calls");
  tally.Check(WatchHeap(library.module), "Movaro.dll imports HeapAlloc and HeapFree by name");

  CheckZhm(tally, library);
  CheckVFzhm(tally, library);
  tally.Group("a sample against the literal lookup");
  CheckDifferentialSample(tally, library);
  CheckCalleeCleansTheStack(tally, library);
  CheckHeapUse(tally, library);
  CheckUnloadAndReload(tally, library);

  tally.Group("out of memory: message box, unload step, exit code 0");
  CheckOutOfMemoryRule(tally);
  return tally.Finish();
}

}  // namespace
}  // namespace movaro::harness

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], movaro::harness::kOutOfMemoryOption) == 0) {
    return movaro::harness::RunOutOfMemoryChild();
  }
  return movaro::harness::RunHarness();
}
