// Fuzzes the movaro tool's command line, in process through Run: the input, cut at its NUL
// bytes, is the argument vector, and a few numbers wait on standard input. A usage error must
// end with status 2 and the parser's message on a line of its own, and an unusable NUMBER
// argument with status 2 and a message per argument, both without a byte on standard output:
// no partial run. Every other run ends with status 0 or 1. Any breach aborts, and libFuzzer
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
#include "programs/movaro/options.h"

namespace movaro::fuzz {
namespace {

// Standard input: a number of the fuzz table, one not in it and one too short.
constexpr char kInput[] = "13000001234\n1540000\n130\n";
// More threads than this for standard input cost a start of each per run and test nothing
// of the options; such runs are left out.
constexpr unsigned kMostJobs = 4;

// Ends the run as a finding when `holds` is false.
void Require(bool holds, const char* what, std::string_view err) {
  if (holds) return;
  std::fprintf(stderr, "options fuzzer: %s; standard error:\n%.*s\n", what,
               static_cast<int>(err.size()), err.data());
  std::abort();
}

// Returns whether every line of `err` begins with `start`.
bool EveryLineBegins(std::string_view err, std::string_view start) {
  if (err.empty() || err.back() != '\n') return false;
  for (std::string_view rest = err; !rest.empty(); rest.remove_prefix(rest.find('\n') + 1)) {
    if (!rest.starts_with(start)) return false;
  }
  return true;
}

void CheckRun(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());

  std::string error;
  const std::optional<tool::Options> options = tool::ParseOptions(argv, error);
  if (options && options->action == tool::Options::Action::kLookUp && options->numbers.empty() &&
      (options->jobs == 0 || options->jobs > kMostJobs)) {
    return;
  }

  std::istringstream in(kInput);
  std::ostringstream out;
  std::ostringstream err;
  const int status = tool::Run(argv, {in, out, err, &zhm});
  const std::string said = err.str();
  if (!options) {
    Require(status == tool::kExitUsage, "a usage error without status 2", said);
    Require(out.str().empty(), "output on a usage error", said);
    Require(!error.empty() && error.find_first_of("\r\n") == std::string::npos,
            "a usage message not on one line", said);
    // Its lines end as the --lf or --crlf before the error asked.
    const std::string end = tool::AsksForCrlf(argv) ? "\r\n" : "\n";
    Require(said == "movaro: " + error + end + "Try 'movaro --help' for more information." + end,
            "not the usage message", said);
    return;
  }
  switch (status) {
    case tool::kExitUsage:
      Require(!options->numbers.empty(), "status 2 for options that parse", said);
      Require(out.str().empty(), "output with an unusable NUMBER argument", said);
      Require(EveryLineBegins(said, "movaro: argument "), "not a message per argument", said);
      return;
    case tool::kExitSuccess:
      Require(said.empty(), "messages with status 0", said);
      break;
    case tool::kExitFailure:
      Require(EveryLineBegins(said, "movaro: "), "status 1 without a message", said);
      break;
    default:
      Require(false, "an exit status that is not 0, 1 or 2", said);
  }
  if (options->action == tool::Options::Action::kHelp) {
    // The usage text, its lines ended as the options ask.
    std::string usage;
    for (const char c : std::string_view(tool::kUsage)) {
      if (c == '\n' && options->crlf) usage += '\r';
      usage += c;
    }
    Require(out.str() == usage, "--help without the usage text", said);
  }
}

}  // namespace
}  // namespace movaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Arguments are C strings: a NUL byte ends each, as it would on a command line.
  std::vector<std::string> args;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty()) {
    for (std::size_t start = 0;;) {
      const std::size_t end = bytes.find('\0', start);
      args.emplace_back(bytes.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  movaro::fuzz::CheckRun(args);
  return 0;
}
