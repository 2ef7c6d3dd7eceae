// movaro: tells where mainland-China mobile numbers were issued.

#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <span>

#include "movaro.h"
#include "programs/movaro/cli.h"
#include "programs/movaro/exit_guard.h"
#include "programs/movaro/file_buffer.h"
#include "programs/movaro/terminal.h"

int main(int argc, char** argv) {
  // A reader that went away is a write error like any other, reported and ending with
  // status 1, not a death by signal.
  std::signal(SIGPIPE, SIG_IGN);
#ifdef __GLIBC__
  // Allocations of up to a few MiB, as the chunks and the answer memos take, come from the heap,
  // not from mappings of their own: they are freed after the workers have run, and unmapping
  // one then interrupts every core that ran a worker, which took milliseconds in all.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  int status;
  {
    // For the whole run, so that an interrupt leaves the output at a whole line.
    const movaro::tool::InterruptCleanup interrupts(STDERR_FILENO);
    movaro::tool::FileBuffer input(STDIN_FILENO);
    movaro::tool::FileBuffer output(STDOUT_FILENO);
    std::istream in(&input);
    std::ostream out(&output);
    const movaro::tool::Environment environment{
        in,
        out,
        std::cerr,
        &zhm,
        movaro::tool::ProgressTotal(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO),
        STDERR_FILENO,
        &input,
        &output};
    status = movaro::tool::Run(std::span<const char* const>(argv + 1, argc - 1), environment);
  }
  movaro::tool::DisarmExitGuard();
  return status;
}
