#ifndef MOVARO_TESTS_HARNESS_OUT_OF_MEMORY_H_
#define MOVARO_TESTS_HARNESS_OUT_OF_MEMORY_H_

#include "tests/harness/tally.h"

// The out-of-memory rule of Movaro.dll, seen from a Windows process: the harness starts
// itself again with kOutOfMemoryOption, the child uses up the process heap and calls
// VFzhm, and the parent reads what the child saw.
namespace movaro::harness {

// Command-line option that makes the harness the child of the out-of-memory case.
inline constexpr char kOutOfMemoryOption[] = "--out-of-memory";

// Runs the child: loads the DLL, redirects its message box, heap release and process end
// to reporters on standard output, exhausts the heap and calls VFzhm. Returns only when
// VFzhm returned, which is a failure.
int RunOutOfMemoryChild();

// Starts the child and checks that it showed the message, released the table text once,
// and ended with exit code 0.
void CheckOutOfMemoryRule(Tally& tally);

}  // namespace movaro::harness

#endif  // MOVARO_TESTS_HARNESS_OUT_OF_MEMORY_H_
