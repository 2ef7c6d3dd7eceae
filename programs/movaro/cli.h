// The movaro command: looks up the numbers of its arguments or of standard input with the
// library's zhm and writes their results.
#ifndef MOVARO_PROGRAMS_MOVARO_CLI_H_
#define MOVARO_PROGRAMS_MOVARO_CLI_H_

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>

#include "programs/movaro/file_buffer.h"
#include "programs/movaro/lookup_function.h"

namespace movaro::tool {

inline constexpr int kExitSuccess = 0;
// An unusable input line, a failed read or write, memory run out.
inline constexpr int kExitFailure = 1;
// A usage error or an unusable NUMBER argument.
inline constexpr int kExitUsage = 2;

// What a run works with, so that tests can drive it with in-memory streams and a lookup of
// their own.
struct Environment {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  LookupFunction lookup;
  // The bytes of input that a progress bar on err counts; 0 for no progress bar.
  std::uint64_t progress_total = 0;
  // The descriptor of the terminal behind err, whose width the progress bar fits and which
  // it leaves clean when the run is interrupted; -1 when err is no terminal.
  int error_fd = -1;
  // The descriptors behind `in` and `out` when the run has them, null for other streams:
  // the workers read a regular file's chunks through `input_file` themselves, and both tell
  // why a read or a write failed; `output_file` writes a Windows console in the output's
  // charset.
  FileBuffer* input_file = nullptr;
  FileBuffer* output_file = nullptr;
};

// Runs the command with args, the arguments after the program name; returns the exit status.
int Run(std::span<const char* const> args, const Environment& environment);

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_CLI_H_
