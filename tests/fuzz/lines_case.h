#ifndef MOVARO_TESTS_FUZZ_LINES_CASE_H_
#define MOVARO_TESTS_FUZZ_LINES_CASE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/result_writer.h"

// The inputs of the movaro tool's line path as one byte string: what the line-path fuzzer
// takes, and what the Windows build replays through movaro.exe. The first byte chooses the
// command line, the second how standard input arrives, the rest is standard input.
namespace movaro::fuzz {

// What a run of the tool gave: its exit status, standard output and standard error.
struct RunOutcome {
  int status;
  std::string out;
  std::string err;
};

// One run of the tool on standard input.
struct LinesCase {
  text::Format format = text::Format::kText;
  text::Encoding encoding = text::Encoding::kUtf8;
  bool raw = false;
  bool crlf = false;
  bool header = true;
  // The threads of --jobs; 1 leaves the option out.
  unsigned jobs = 1;
  // The bytes that each read of standard input brings; 0 for all of it at once.
  std::size_t piece = 0;
  // Standard input.
  std::string_view input;

  // Returns the arguments that ask for this case, with `jobs` threads.
  std::vector<std::string> Arguments(unsigned jobs) const;
};

// Returns the case that `bytes` stand for: byte 0 holds the format in bits 0-1 (text, tsv,
// csv, json), GBK in bit 2, --raw in bit 3, --crlf in bit 4, --no-header in bit 5 and the
// threads less one in bits 6-7; byte 1 the size of each read (0: all at once). Returns
// nothing for fewer than two bytes.
std::optional<LinesCase> DecodeLinesCase(std::string_view bytes);

// Returns the lines that the tool must answer in `input`: ended by LF, CR LF or CR, the last
// one perhaps without an end, with a UTF-8 byte order mark at the start of none.
std::vector<std::string_view> SplitInputLines(std::string_view input);

// Returns what is wrong with `out`, the standard output of a run of `c`, or nothing: it must
// be valid in its encoding without a NUL byte, and in tsv, csv and json hold the header (if
// asked for) and then one record per input line and nothing else, whose number shows the line
// as written (tsv and json, which escape every byte they change) and whose carrier is the word
// that its card type names.
std::optional<std::string> CheckLinesOutput(const LinesCase& c, std::string_view out);

// Returns what is wrong with the exit `status` and `err`, the standard error, of a run, or
// nothing: 0 with nothing said, or 1 with messages that each begin with "movaro: ".
std::optional<std::string> CheckLinesStatus(int status, std::string_view err);

}  // namespace movaro::fuzz

#endif  // MOVARO_TESTS_FUZZ_LINES_CASE_H_
