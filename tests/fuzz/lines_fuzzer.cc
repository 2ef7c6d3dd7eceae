// Fuzzes the movaro tool's way from standard input to output, in process through Run: the line
// reader with its byte order mark and line ends, the normalising, the conversions between
// UTF-8 and GBK, every format's writer and the chunking of --jobs. The first two bytes choose
// the command line and how the input arrives (tests/fuzz/lines_case.h). Every run must end
// with status 0 or 1 and say why when 1, give output valid in its encoding with one record per
// input line in tsv, csv and json, and give the same bytes on one thread with all the input at
// once as on several threads or with the input in pieces. Any breach aborts, and libFuzzer
// keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "movaro.h"
#include "programs/movaro/cli.h"
#include "programs/movaro/testing/test_streams.h"
#include "tests/fuzz/lines_case.h"

namespace movaro::fuzz {
namespace {

// Ends the run as a finding when `problem` is set.
void Require(const std::optional<std::string>& problem, const char* what) {
  if (!problem) return;
  std::fprintf(stderr, "lines fuzzer: %s: %s\n", what, problem->c_str());
  std::abort();
}

// Runs the tool on `c` with `jobs` threads, its input arriving `piece` bytes at a time (all at
// once for 0).
RunOutcome RunCase(const LinesCase& c, unsigned jobs, std::size_t piece) {
  std::vector<std::string> pieces;
  const std::size_t size = piece == 0 ? c.input.size() : piece;
  for (std::size_t at = 0; at < c.input.size(); at += size) {
    pieces.emplace_back(c.input.substr(at, size));
  }
  tool::testing::ScriptedInput input(std::move(pieces));
  std::istream in(&input);
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> args = c.Arguments(jobs);
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const int status = tool::Run(argv, {in, out, err, &zhm});
  return {status, out.str(), err.str()};
}

}  // namespace
}  // namespace movaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movaro::fuzz;
  const std::optional<LinesCase> c =
      DecodeLinesCase(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!c) return -1;

  const RunOutcome plain = RunCase(*c, 1, 0);
  Require(CheckLinesStatus(plain.status, plain.err), "status");
  Require(CheckLinesOutput(*c, plain.out), "output");
  if (c->jobs == 1 && c->piece == 0) return 0;

  const RunOutcome other = RunCase(*c, c->jobs, c->piece);
  if (other.status != plain.status || other.out != plain.out || other.err != plain.err) {
    std::fprintf(stderr,
                 "lines fuzzer: %u threads with reads of %zu bytes differ from one thread "
                 "reading all at once: status %d, not %d; %zu output bytes, not %zu;\n%s\n"
                 "not\n%s\n",
                 c->jobs, c->piece, other.status, plain.status, other.out.size(), plain.out.size(),
                 other.err.c_str(), plain.err.c_str());
    std::abort();
  }
  return 0;
}
