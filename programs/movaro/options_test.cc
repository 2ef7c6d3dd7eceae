#include "programs/movaro/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace movaro::tool {
namespace {

// The vector ends with this call, but the numbers returned are views of the characters its
// pointers lead to. The tests pass string literals, so those views stay valid.
std::optional<Options> Parse(std::vector<const char*> args, std::string& error) {
  return ParseOptions(args, error);
}

TEST(ParseOptionsTest, TakesOptionsInEveryFormAndPlace) {
  using Action = Options::Action;
  struct Case {
    std::vector<const char*> args;
    Action action;
    Format format;
    Encoding encoding;
    bool progress;
    std::vector<std::string_view> numbers;
  } const cases[] = {
      {{}, Action::kLookUp, Format::kText, Encoding::kUtf8, true, {}},
      {{"1393939", "-f", "tsv", "1300000", "--encoding=gbk"},
       Action::kLookUp,
       Format::kTsv,
       Encoding::kGbk,
       true,
       {"1393939", "1300000"}},
      {{"--format=json", "-eGBK"}, Action::kLookUp, Format::kJson, Encoding::kGbk, true, {}},
      {{"-fcsv", "--encoding", "UTF8"}, Action::kLookUp, Format::kCsv, Encoding::kUtf8, true, {}},
      {{"--format", "tsv", "--format", "Text", "-e", "cp936"},
       Action::kLookUp,
       Format::kText,
       Encoding::kGbk,
       true,
       {}},
      {{"--no-progress", "-", ""},
       Action::kLookUp,
       Format::kText,
       Encoding::kUtf8,
       false,
       {"-", ""}},
      {{"--", "-1393939", "--help"},
       Action::kLookUp,
       Format::kText,
       Encoding::kUtf8,
       true,
       {"-1393939", "--help"}},
      {{"1393939", "--help"}, Action::kHelp, Format::kText, Encoding::kUtf8, true, {"1393939"}},
      {{"-V"}, Action::kVersion, Format::kText, Encoding::kUtf8, true, {}},
      {{"--version"}, Action::kVersion, Format::kText, Encoding::kUtf8, true, {}},
      {{"-h"}, Action::kHelp, Format::kText, Encoding::kUtf8, true, {}},
      // --dump writes tsv unless told otherwise.
      {{"--dump"}, Action::kDump, Format::kTsv, Encoding::kUtf8, true, {}},
      {{"-fjson", "--dump", "-egbk"}, Action::kDump, Format::kJson, Encoding::kGbk, true, {}},
      {{"--dump", "--help"}, Action::kHelp, Format::kText, Encoding::kUtf8, true, {}},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<Options> options = Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->action, c.action);
    EXPECT_EQ(options->format, c.format);
    EXPECT_EQ(options->encoding, c.encoding);
    EXPECT_EQ(options->progress, c.progress);
    EXPECT_EQ(options->numbers, c.numbers);
  }
}

TEST(ParseOptionsTest, TakesTheSwitches) {
  struct Case {
    std::vector<const char*> args;
    bool header;
    bool raw;
    // Rows without --crlf expect kCrlfByDefault rather than false, so that the table holds in
    // builds with either default.
    bool crlf;
  } const cases[] = {
      {{}, true, false, kCrlfByDefault},
      {{"--no-header", "1393939"}, false, false, kCrlfByDefault},
      {{"--raw"}, true, true, kCrlfByDefault},
      {{"--crlf", "--raw", "--no-header"}, false, true, true},
  };
  struct JobsCase {
    std::vector<const char*> args;
    // The value as parsed: 0 stays 0 here, since the parser does not turn it into a number of
    // cores. 1024 is the largest value taken; 1025 is among the errors in NamesWhatIsWrong.
    unsigned jobs;
  } const jobs_cases[] = {
      {{}, 1},
      {{"--jobs=4"}, 4},
      {{"-j", "0"}, 0},
      {{"-j16", "1393939"}, 16},
      {{"--jobs", "1024"}, 1024},
  };
  for (const auto& c : jobs_cases) {
    std::string error;
    const std::optional<Options> options = Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->jobs, c.jobs);
  }
  for (const auto& c : cases) {
    std::string error;
    const std::optional<Options> options = Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->header, c.header);
    EXPECT_EQ(options->raw, c.raw);
    EXPECT_EQ(options->crlf, c.crlf);
  }
}

// Returns the long options that `text` names, after unescaping troff's "\-".
std::set<std::string> LongOptions(std::string text) {
  for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
  // Each "--", a lower-case letter and the letters and hyphens after it; scanned by hand, since
  // <regex> draws warnings from g++ 12's sanitizer builds.
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  std::set<std::string> options;
  for (std::size_t at = 0; at + 2 < text.size();) {
    if (text.compare(at, 2, "--") != 0 || !lower(text[at + 2])) {
      ++at;
      continue;
    }
    std::size_t end = at + 3;
    while (end < text.size() && (lower(text[end]) || text[end] == '-')) ++end;
    options.insert(text.substr(at, end - at));
    at = end;
  }
  return options;
}

TEST(UsageTest, HelpAndTheManualPageNameTheSameOptions) {
  std::ifstream file(MOVARO_MAN_PAGE);
  // Without this stop, a page that cannot be opened would show up as a puzzling difference between
  // the two sets.
  ASSERT_TRUE(file) << MOVARO_MAN_PAGE;
  std::ostringstream page;
  page << file.rdbuf();
  const std::set<std::string> in_help = LongOptions(kUsage);
  EXPECT_EQ(LongOptions(page.str()), in_help);
  // Two empty sets would be equal as well; finding one known option shows that the pattern does
  // pick names out of the text.
  EXPECT_TRUE(in_help.contains("--no-header")) << "the help names its options";
}

TEST(ParseOptionsTest, NamesWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } const cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
      {{"-x", "1393939"}, "unknown option '-x'"},
      {{"-1393939"}, "unknown option '-1393939'"},
      {{"--format"}, "option '--format' needs a value"},
      {{"1393939", "-e"}, "option '--encoding' needs a value"},
      {{"--format=xml"}, "invalid format 'xml' (text, tsv, csv or json)"},
      {{"-f", "tab"}, "invalid format 'tab' (text, tsv, csv or json)"},
      {{"--encoding="}, "invalid encoding '' (utf-8 or gbk)"},
      {{"-elatin1"}, "invalid encoding 'latin1' (utf-8 or gbk)"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"--no-progress=1"}, "option '--no-progress' takes no value"},
      {{"--jobs=1025"}, "invalid number of jobs '1025' (0 to 1024)"},
      {{"-j", "-1"}, "invalid number of jobs '-1' (0 to 1024)"},
      {{"--jobs="}, "invalid number of jobs '' (0 to 1024)"},
      {{"-j"}, "option '--jobs' needs a value"},
      {{"--dump", "-f", "text"}, "option '--dump' writes tsv, csv or json"},
      {{"1393939", "--dump"}, "option '--dump' takes no NUMBER"},
      {{"--dump=csv"}, "option '--dump' takes no value"},
      // A message stays on one line, and no argument reaches the terminal's controls.
      {{"--x\r\ny"}, "unknown option '--x\\x0D\\x0Ay'"},
      {{"-f", "\x1B[2Jtsv\x7F"}, "invalid format '\\x1B[2Jtsv\\x7F' (text, tsv, csv or json)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace movaro::tool
