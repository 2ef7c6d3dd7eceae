// The tool's command line: what it asks for, its parsing and the text of --help.
#ifndef MOVARO_PROGRAMS_MOVARO_OPTIONS_H_
#define MOVARO_PROGRAMS_MOVARO_OPTIONS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/result_writer.h"

namespace movaro::tool {

// The output's forms and encodings are the text layer's, which the other programs write too.
using text::Encoding;
using text::Format;

// Whether output lines end with CR LF unless told otherwise: in the Windows build, where
// that is what programs expect.
#ifdef MOVARO_CRLF_BY_DEFAULT
inline constexpr bool kCrlfByDefault = true;
#else
inline constexpr bool kCrlfByDefault = false;
#endif

// What the command line asks for.
struct Options {
  // kDump writes every record of the library's table (--dump).
  enum class Action { kLookUp, kDump, kHelp, kVersion };

  Action action = Action::kLookUp;
  Format format = Format::kText;
  Encoding encoding = Encoding::kUtf8;
  // Whether a progress bar may be shown; --no-progress turns it off.
  bool progress = true;
  // Whether tsv and csv begin with a header line; --no-header turns it off.
  bool header = true;
  // Whether numbers go to the library as written, byte for byte (--raw), or normalised.
  bool raw = false;
  // Whether every line written, messages included, ends with CR LF (--crlf, and the default
  // of the Windows build) or LF (--lf, the default elsewhere); the last of the two counts.
  bool crlf = kCrlfByDefault;
  // The threads that look up and format standard input (--jobs); 0 for one per core.
  unsigned jobs = 1;
  // The NUMBER arguments; with none, the numbers come from standard input.
  std::vector<std::string_view> numbers;
};

// The text of --help.
extern const char kUsage[];

// Parses the arguments after the program name; returns nothing and sets error to a one-line
// message on a usage error. Options may come before, between and after numbers; "--" ends them.
std::optional<Options> ParseOptions(std::span<const char* const> args, std::string& error);

// Returns whether lines end with CR LF as the --crlf and --lf among `args` ask, the last of
// them counting and the build's default without either, even when ParseOptions refuses
// `args`: for the message of a usage error. A --lf that is the value of an option, or a
// number after "--", is not one.
bool AsksForCrlf(std::span<const char* const> args);

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_OPTIONS_H_
