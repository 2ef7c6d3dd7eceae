#include "programs/movaro/options.h"

#include <algorithm>
#include <cctype>

namespace movaro::tool {

const char kUsage[] =
    "Usage: movaro [OPTION]... [NUMBER]...\n"
    "Tell where mainland-China mobile numbers were issued: the area code, province, city\n"
    "and card type of each number's seven-digit prefix.\n"
    "\n"
    "With no NUMBER, read one number a line from standard input (LF, CR LF or CR line\n"
    "ends; a UTF-8 byte order mark at the start is skipped).\n"
    "\n"
    "  -f, --format=FORMAT      text (default: each answer as four lines, answers\n"
    "                           separated by an empty line), tsv, csv (both with a\n"
    "                           header line) or json (one object a line)\n"
    "  -e, --encoding=ENCODING  output encoding: utf-8 (default) or gbk\n"
    "      --no-header          leave out the header line of tsv and csv\n"
    "      --crlf               end every line written, messages too, with CR LF\n"
    "                           (the default of movaro.exe)\n"
    "      --lf                 end them with LF (the default elsewhere)\n"
    "      --raw                look each number up byte for byte as written,\n"
    "                           without normalising it or converting it to GBK\n"
    "  -j, --jobs=N             look up and format standard input on N threads\n"
    "                           (default 1; 0: one per core), answers in input order\n"
    "      --no-progress        never show a progress bar on standard error\n"
    "      --dump               write every record of the table instead: prefix,\n"
    "                           area_code, province, city, card_type and carrier,\n"
    "                           as tsv (default), csv or json\n"
    "  -h, --help               show this help and exit\n"
    "  -V, --version            show the version and exit\n"
    "\n"
    "Numbers are read as UTF-8 and normalised the way people write them: +86, 0086 or 86\n"
    "in front, spaces, hyphens, dots, parentheses and full-width forms are dropped. A line\n"
    "that does not normalise to 11 digits beginning with 1 is looked up as written. The\n"
    "number column shows each line as written, in full even when it is too long to look\n"
    "up; a NUL byte in it is \\0 in tsv and U+FFFD (\"?\" in GBK) in csv. A number shorter\n"
    "than seven bytes has an empty answer; one whose prefix is not in the table has an\n"
    "answer with empty fields.\n"
    "\n"
    "Exit status: 0 when every number was answered, 1 when an input line was unusable,\n"
    "reading or writing failed or memory ran out, 2 for a usage error or an unusable\n"
    "NUMBER argument.\n";

namespace {

// Returns text in lower case, ASCII letters only.
std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which bytes from 0x80 up would give where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<Format> ParseFormat(std::string_view text) {
  const std::string value = Lower(text);
  if (value == "text") return Format::kText;
  if (value == "tsv") return Format::kTsv;
  if (value == "csv") return Format::kCsv;
  if (value == "json") return Format::kJson;
  return std::nullopt;
}

std::optional<Encoding> ParseEncoding(std::string_view value) {
  const std::string lower = Lower(value);
  if (lower == "utf-8" || lower == "utf8") return Encoding::kUtf8;
  if (lower == "gbk" || lower == "cp936") return Encoding::kGbk;
  return std::nullopt;
}

// Returns `text` in quotes for a message, with each control character written as \xHH, so that
// the message stays on one line and no argument drives the terminal.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    // Compared as unsigned, bytes from 0x80 up pass unchanged, so UTF-8 text stays readable; as
    // negative chars they would be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      quoted += c;
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    quoted += "\\x";
    quoted += kHex[byte >> 4];
    quoted += kHex[byte & 15];
  }
  return quoted + "'";
}

// The most threads that --jobs takes.
constexpr unsigned kMaxJobs = 1024;

// Reads decimal digits only; a sign, a space or an empty value gives nothing. Four characters
// reach 9999 at most, so the sum cannot overflow before the check against kMaxJobs. Leading zeros
// count towards the four: 0001 is 1, but 00001 is refused.
std::optional<unsigned> ParseJobs(std::string_view value) {
  if (value.empty() || value.size() > 4) return std::nullopt;
  unsigned jobs = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    jobs = jobs * 10 + static_cast<unsigned>(c - '0');
  }
  if (jobs > kMaxJobs) return std::nullopt;
  return jobs;
}

// Applies the option with a value; returns false and sets error when the value is not one of
// the option's.
bool SetValue(std::string_view option, std::string_view value, Options& options,
              std::string& error) {
  if (option == "--jobs") {
    if (const auto jobs = ParseJobs(value)) {
      options.jobs = *jobs;
      return true;
    }
    // The limit is spelled out in this text, so it has to change together with kMaxJobs.
    error = "invalid number of jobs " + Quoted(value) + " (0 to 1024)";
  } else if (option == "--format") {
    if (const auto format = ParseFormat(value)) {
      options.format = *format;
      return true;
    }
    error = "invalid format " + Quoted(value) + " (text, tsv, csv or json)";
  } else {
    // ParseOptions passes one of three names, so what is left here is --encoding; another option
    // with a value needs its own branch.
    if (const auto encoding = ParseEncoding(value)) {
      options.encoding = *encoding;
      return true;
    }
    error = "invalid encoding " + Quoted(value) + " (utf-8 or gbk)";
  }
  return false;
}

}  // namespace

std::optional<Options> ParseOptions(std::span<const char* const> args, std::string& error) {
  Options options;
  bool only_numbers = false;
  bool format_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (only_numbers || arg.size() < 2 || arg[0] != '-') {
      options.numbers.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_numbers = true;
      continue;
    }
    // Options with a value: --format=X, --format X, -fX, -f X; the same for the encoding and
    // the jobs.
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (arg.starts_with("--")) {
      if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
      }
    } else if (arg[1] == 'f' || arg[1] == 'e' || arg[1] == 'j') {
      name = arg[1] == 'f' ? "--format" : arg[1] == 'e' ? "--encoding" : "--jobs";
      if (arg.size() > 2) value = arg.substr(2);
    }
    if (name == "--format" || name == "--encoding" || name == "--jobs") {
      if (!value) {
        if (i + 1 == args.size()) {
          error = "option " + Quoted(name) + " needs a value";
          return std::nullopt;
        }
        value = args[++i];
      }
      if (!SetValue(name, *value, options, error)) return std::nullopt;
      format_given |= name == "--format";
      continue;
    }
    if (name == "--help" || name == "-h") {
      options.action = Options::Action::kHelp;
    } else if (name == "--version" || name == "-V") {
      options.action = Options::Action::kVersion;
    } else if (name == "--no-progress") {
      options.progress = false;
    } else if (name == "--no-header") {
      options.header = false;
    } else if (name == "--crlf") {
      options.crlf = true;
    } else if (name == "--lf") {
      options.crlf = false;
    } else if (name == "--raw") {
      options.raw = true;
    } else if (name == "--dump") {
      if (options.action == Options::Action::kLookUp) options.action = Options::Action::kDump;
    } else {
      error = "unknown option " + Quoted(arg);
      return std::nullopt;
    }
    if (value) {
      error = "option " + Quoted(name) + " takes no value";
      return std::nullopt;
    }
  }
  if (options.action == Options::Action::kDump) {
    // A table is records, one a line: the text format's answers are not.
    if (!format_given) options.format = Format::kTsv;
    if (options.format == Format::kText) {
      error = "option '--dump' writes tsv, csv or json";
      return std::nullopt;
    }
    if (!options.numbers.empty()) {
      error = "option '--dump' takes no NUMBER";
      return std::nullopt;
    }
  }
  return options;
}

bool AsksForCrlf(std::span<const char* const> args) {
  bool crlf = kCrlfByDefault;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") break;
    if (arg == "--crlf") crlf = true;
    if (arg == "--lf") crlf = false;
    // An option whose value is the next argument takes that argument with it.
    if (arg == "--format" || arg == "--encoding" || arg == "--jobs" || arg == "-f" || arg == "-e" ||
        arg == "-j") {
      ++i;
    }
  }
  return crlf;
}

}  // namespace movaro::tool
