// When an allocation fails, the library tells the user, runs its unload step once and
// ends the process with exit code 0; the failing call never returns. Each case runs in
// a child process and fails one allocation after another.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "lookup/exports.h"
#include "lookup/library.h"
#include "lookup/table.h"
#include "lookup/testing/counting_allocator.h"
#include "lookup/testing/library_environment.h"

namespace movaro {
namespace {

// Reports, as the child process ends, what the unload step left.
void ReportUnload() {
  std::fprintf(stderr, "live blocks: %ld, table text: %s\n", testing::CountingAllocator::live(),
               TableText() == nullptr ? "released" : "held");
}

// Returns how many allocations `call` makes.
long CountAllocations(const std::function<void()>& call) {
  testing::CountingAllocator::Reset();
  call();
  return testing::CountingAllocator::allocations();
}

// Fails each allocation of `call` in turn, in a child process of its own.
void SweepAllocations(const std::string& what, const std::function<void()>& prepare,
                      const std::function<void()>& call) {
  prepare();
  const long count = CountAllocations(call);
  ASSERT_GT(count, 0) << what;
  std::printf("%s: failing each of %ld allocations\n", what.c_str(), count);
  for (long failing = 1; failing <= count; ++failing) {
    EXPECT_EXIT(
        {
          prepare();
          testing::CountingAllocator::Reset();
          std::atexit(ReportUnload);
          // Registered last, so it runs first: the process detach that the loader delivers
          // as the process ends, which must release nothing a second time.
          std::atexit(UnloadLibrary);
          testing::CountingAllocator::FailAllocation(failing);
          call();
          std::fprintf(stderr, "the failing call returned\n");
          std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "^error: 内存不足\nlive blocks: 0, table text: released\n$")
        << what << ", allocation " << failing << " of " << count;
  }
}

void Attached() {
  UnloadLibrary();
  testing::AttachTestLibrary();
}

TEST(OutOfMemoryTest, AttachStep) {
  SweepAllocations(
      "attach", [] { UnloadLibrary(); }, [] { testing::AttachTestLibrary(); });
}

// zhm writes into the caller's buffer and allocates nothing, whichever way it finds the key.
TEST(OutOfMemoryTest, ZhmAllocatesNothing) {
  Attached();
  for (const char* number : {"139393905878", "1303002", "1540000", "\xB1\xB1\xBE\xA9\xCA\xD0,"}) {
    EXPECT_EQ(CountAllocations([number] {
                char buffer[100];
                zhm(number, buffer);
              }),
              0)
        << number;
  }
}

// VFzhm's one allocation, its answer, for a key that the index answers, one that it answers
// as found nowhere, and one that the search finds.
TEST(OutOfMemoryTest, VFzhm) {
  SweepAllocations(
      "VFzhm after VFzhm",
      [] {
        Attached();
        VFzhm("1300000");
      },
      [] { VFzhm("1899999"); });
  SweepAllocations("VFzhm of a key the table lacks", Attached, [] { VFzhm("1234567"); });
  SweepAllocations("VFzhm of a key found inside a line", Attached,
                   [] { VFzhm("\xB1\xB1\xBE\xA9\xCA\xD0,"); });
}

}  // namespace
}  // namespace movaro
