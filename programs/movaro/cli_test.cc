#include "programs/movaro/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "lookup/testing/answer_cases.h"
#include "movaro.h"
#include "programs/movaro/options.h"
#include "programs/movaro/testing/test_streams.h"
#include "text/encoding.h"

namespace movaro::cli {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the command with args, its standard input read from input (empty when null).
Outcome RunWith(std::vector<std::string> args, std::streambuf* input = nullptr,
                LookupFunction lookup = &zhm, std::uint64_t progress_total = 0) {
  std::istringstream no_input;
  std::istream in(input != nullptr ? input : no_input.rdbuf());
  std::ostringstream out;
  std::ostringstream err;
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const int status = Run(argv, {in, out, err, lookup, progress_total});
  return {status, out.str(), err.str()};
}

// Runs the command with args and input as its standard input.
Outcome RunOn(std::vector<std::string> args, const std::string& input) {
  std::istringstream in(input);
  return RunWith(std::move(args), in.rdbuf());
}

const char kTsvHeader[] = "number\tprefix\tarea_code\tprovince\tcity\tcard_type\n";
const char kAnswer1393939[] =
    "【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n【类  别】河南移动全球通卡\n";
const char kTsv1393939[] = "\t1393939\t0393\t河南省\t濮阳市\t河南移动全球通卡\n";

TEST(RunTest, PrintsTheAnswerOfANumberInUtf8) {
  const Outcome outcome = RunWith({"139393905878"});
  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.out, kAnswer1393939);
  EXPECT_EQ(outcome.err, "");
}

TEST(RunTest, GivesTheLibrarysAnswersAndFieldsForEveryCase) {
  // --raw hands the GBK bytes of each case to the library as they are; in GBK with CR LF, the
  // text format is then the library's answers byte for byte.
  const text::Converter valid_gbk(text::Charset::kGbk, text::Charset::kGbk,
                                  text::Replacement::kReplacementCharacter);
  std::vector<std::string> text_args = {"--raw", "--crlf", "--encoding=gbk"};
  std::vector<std::string> tsv_args = {"--raw", "--encoding=gbk", "--format=tsv"};
  std::string text = "";
  std::string tsv = kTsvHeader;
  for (const auto& c : movaro::testing::kAnswerCases) {
    text_args.push_back(c.number);
    tsv_args.push_back(c.number);
    if (text_args.size() > 4) text += "\r\n";
    text += movaro::testing::ExpectedAnswer(c);
    // The number and the key as far as they are GBK; a key may cut a character.
    std::string number, prefix;
    valid_gbk.Append(c.number, number);
    valid_gbk.Append(std::string(c.number).substr(0, 7), prefix);
    tsv += number + '\t' + prefix;
    for (const char* field : {c.area_code, c.province, c.city, c.card_type}) {
      tsv += '\t';
      tsv += field != nullptr ? field : "";
    }
    tsv += '\n';
  }
  EXPECT_EQ(RunWith(text_args).out, text);
  const Outcome outcome = RunWith(tsv_args);
  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.out, tsv);
}

TEST(RunTest, AnswersStandardInputLineByLine) {
  const Outcome outcome =
      RunOn({"-f", "tsv"}, "139393905878\r\n1300000\n\n130000\r\n1540000\r\n\r\n1899999");
  EXPECT_EQ(outcome.status, kExitSuccess);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) + "139393905878" + kTsv1393939 +
                             "1300000\t1300000\t010\t北京市\t北京市\t北京联通GSM卡\n"
                             "\t\t\t\t\t\n"
                             "130000\t\t\t\t\t\n"
                             "1540000\t1540000\t\t\t\t\n"
                             "\t\t\t\t\t\n"
                             "1899999\t1899999\t0991\t新疆\t乌鲁木齐\t新疆电信CDMA卡\n");
}

TEST(RunTest, ShowsAKeyThatCutsACharacterInTwoAsFarAsItIsGbk) {
  // "12北京市" in GBK is 12 B1 B1 BE A9 CA D0: the key ends with the first byte of 市.
  const Outcome utf8 = RunWith({"-f", "tsv", "12北京市"});
  EXPECT_EQ(utf8.status, kExitSuccess);
  EXPECT_EQ(utf8.out, std::string(kTsvHeader) + "12北京市\t12北京\xEF\xBF\xBD\t\t\t\t\n");
  const Outcome gbk = RunWith({"-f", "tsv", "-e", "gbk", "12北京市"});
  EXPECT_EQ(gbk.out,
            std::string(kTsvHeader) + "12\xB1\xB1\xBE\xA9\xCA\xD0\t12\xB1\xB1\xBE\xA9?\t\t\t\t\n");
}

TEST(RunTest, PutsAnEmptyResultInPlaceOfAnUnusableLineAndGoesOn) {
  const std::string input = std::string(
                                "1393939\n\xFF"
                                "1393939\n13939\0"
                                "39\r\n",
                                27) +
                            "1393939\xF0\x9F\x98\x80\n" + std::string(1025, '1') + "\n" +
                            std::string(1024, '1') + "\n1393939\n";
  const Outcome outcome = RunOn({"--format=tsv"}, input);
  EXPECT_EQ(outcome.status, kExitFailure);
  EXPECT_EQ(outcome.err,
            "movaro: line 2: not valid UTF-8\n"
            "movaro: line 3: holds a NUL byte\n"
            "movaro: line 4: holds a character that GBK cannot encode\n"
            "movaro: line 5: longer than 1024 bytes\n");
  // The number column shows each line as written, valid in the output's encoding; the line
  // too long to keep has none.
  const std::string empty = "\t\t\t\t\n";
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) + "1393939" + kTsv1393939 +
                             "\xEF\xBF\xBD"
                             "1393939\t" +
                             empty + "13939\\039\t" + empty + "1393939\xF0\x9F\x98\x80\t" + empty +
                             "\t" + empty + std::string(1024, '1') + "\t1111111\t\t\t\t\n" +
                             "1393939" + kTsv1393939);
}

TEST(RunTest, SkipsA100MegabyteLineAndAnswersTheNextOne) {
  testing::RepeatedInput input('1', 100'000'000, "\n1393939\n");
  const Outcome outcome = RunWith({"-f", "tsv"}, &input);
  EXPECT_EQ(outcome.status, kExitFailure);
  EXPECT_EQ(outcome.err, "movaro: line 1: longer than 1024 bytes\n");
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) + "\t\t\t\t\t\n" + "1393939" + kTsv1393939);
}

TEST(RunTest, ListsTheFirstTenUnusableLinesAndCountsTheRest) {
  std::string input;
  for (int i = 0; i < 25; ++i) input += "\xFF\n";
  const Outcome outcome = RunOn({}, input);
  EXPECT_EQ(outcome.status, kExitFailure);
  std::string expected;
  for (int line = 1; line <= 10; ++line) {
    expected += "movaro: line " + std::to_string(line) + ": not valid UTF-8\n";
  }
  EXPECT_EQ(outcome.err, expected + "movaro: 25 unusable lines in all\n");
  std::string separators;
  for (int i = 1; i < 25; ++i) separators += "\n";
  EXPECT_EQ(outcome.out, separators);
}

TEST(RunTest, RefusesUnusableArgumentsBeforeWritingAnything) {
  const Outcome outcome =
      RunWith({"1393939", "\xFF", std::string(1025, '1'), "\xF0\x9F\x98\x80", "1300000"});
  EXPECT_EQ(outcome.status, kExitUsage);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "movaro: argument 2: not valid UTF-8\n"
            "movaro: argument 3: longer than 1024 bytes\n"
            "movaro: argument 4: holds a character that GBK cannot encode\n");
}

TEST(RunTest, ExplainsUsageErrorsAndAnswersHelpAndVersion) {
  const Outcome bad = RunWith({"--format=xml", "1393939"});
  EXPECT_EQ(bad.status, kExitUsage);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err,
            "movaro: invalid format 'xml' (text, tsv, csv or json)\n"
            "Try 'movaro --help' for more information.\n");

  const Outcome help = RunWith({"1393939", "--help"});
  EXPECT_EQ(help.status, kExitSuccess);
  EXPECT_EQ(help.out, kUsage);
  const Outcome version = RunWith({"-V"});
  EXPECT_EQ(version.status, kExitSuccess);
  ASSERT_TRUE(version.out.starts_with("movaro ") && version.out.ends_with("\n")) << version.out;
  const std::string number = version.out.substr(7, version.out.size() - 8);
  EXPECT_TRUE(!number.empty() && number.find_first_not_of("0123456789.") == std::string::npos)
      << version.out;
}

TEST(RunTest, StopsAtAWriteError) {
  // Six-digit numbers: plenty of output with no table scans.
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "13000" + std::to_string(i % 10) + "\n";
  const Outcome whole = RunOn({"-f", "csv"}, input);
  ASSERT_EQ(whole.status, kExitSuccess);

  testing::FailingOutput full(70000);
  std::istringstream in(input);
  std::ostream out(&full);
  std::ostringstream err;
  EXPECT_EQ(cli::Run(std::vector<const char*>{"-f", "csv"}, {in, out, err, &zhm}), kExitFailure);
  EXPECT_EQ(err.str(), "movaro: write error\n");
  EXPECT_EQ(full.taken(), whole.out.substr(0, full.taken().size()));
  EXPECT_LT(full.taken().size(), whole.out.size());
}

TEST(RunTest, WritesTheAnswersBeforeAReadErrorAndReportsIt) {
  testing::ScriptedInput input({"1393939\n", "1300"}, /*fail_at_end=*/true);
  const Outcome outcome = RunWith({"--format", "tsv"}, &input);
  EXPECT_EQ(outcome.status, kExitFailure);
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) + "1393939" + kTsv1393939);
  EXPECT_EQ(outcome.err, "movaro: read error\n");
}

TEST(RunTest, HandsOverTheAnswersBeforeWaitingForMoreInput) {
  // Complete lines in the pieces before each read.
  const std::vector<std::string> pieces = {"1393939\n", "1300000\n1899999\n", "130", "0000\n"};
  const std::size_t lines_before[] = {0, 1, 3, 3, 4};
  const std::vector<std::vector<const char*>> runs = {{"-f", "tsv"}, {"-f", "tsv", "-j", "4"}};
  for (const std::vector<const char*>& arguments : runs) {
    SCOPED_TRACE(arguments.size() == 2 ? "one thread" : "four threads");
    std::ostringstream out;
    testing::ScriptedInput input(pieces, false, [&](std::size_t next) {
      const std::string written_so_far = out.str();
      const auto written =
          static_cast<std::size_t>(std::count(written_so_far.begin(), written_so_far.end(), '\n'));
      // The header goes out with the first answer.
      EXPECT_EQ(written, next == 0 ? 0 : 1 + lines_before[next]) << "before piece " << next;
    });
    std::istream in(&input);
    std::ostringstream err;
    EXPECT_EQ(cli::Run(arguments, {in, out, err, &zhm}), kExitSuccess);
    const std::string written = out.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 5);
  }
}

TEST(RunTest, DrawsAProgressBarWhenGivenATotalUnlessTurnedOff) {
  std::string input;
  for (int i = 0; i < 3000; ++i) input += "130000\n";
  std::istringstream shown_input(input);
  const Outcome shown = RunWith({"-f", "tsv"}, shown_input.rdbuf(), &zhm, input.size());
  EXPECT_EQ(shown.err.find("\rmovaro: ["), 0u) << shown.err;
  EXPECT_TRUE(shown.err.ends_with("\r")) << shown.err;
  EXPECT_EQ(shown.err.substr(shown.err.find_last_not_of(" \r") + 1).find_first_not_of(" \r"),
            std::string::npos);

  std::istringstream hidden_input(input);
  const Outcome hidden =
      RunWith({"--no-progress", "-f", "tsv"}, hidden_input.rdbuf(), &zhm, input.size());
  EXPECT_EQ(hidden.err, "");
  EXPECT_EQ(hidden.out, shown.out);
}

TEST(RunTest, AnswersOnManyThreadsAsOnOne) {
  // Unusable lines among good ones, more than a read's worth of input, a byte order mark.
  std::string input =
      "\xEF\xBB\xBF"
      "1393939\r";
  for (int i = 0; i < 30000; ++i) {
    input += i % 1000 == 7 ? "\xFF\n" : i % 3 == 0 ? "+86 139 3939 0587\r\n" : "13000001234\n";
  }
  input += std::string(5000, '1') + "\n12";
  for (const char* format : {"text", "tsv", "json"}) {
    const Outcome one = RunOn({"-f", format}, input);
    const Outcome many = RunOn({"-f", format, "--jobs=3"}, input);
    EXPECT_EQ(many.status, kExitFailure) << format;
    EXPECT_EQ(many.out, one.out) << format;
    EXPECT_EQ(many.err, one.err) << format;
    EXPECT_TRUE(many.err.starts_with("movaro: line 9: not valid UTF-8\n")) << many.err;
    EXPECT_TRUE(many.err.ends_with("movaro: 31 unusable lines in all\n")) << many.err;
  }
}

void GarbledLookup(const char* /*number*/, char* buffer) { std::memcpy(buffer, "garbled", 7); }

TEST(RunTest, ReportsAnAnswerOfUnknownForm) {
  const Outcome outcome = RunWith({"-f", "csv", "1393939"}, nullptr, &GarbledLookup);
  EXPECT_EQ(outcome.status, kExitFailure);
  EXPECT_EQ(outcome.out, "number,prefix,area_code,province,city,card_type\n1393939,,,,,\n");
  EXPECT_EQ(outcome.err, "movaro: argument 1: the library gave an answer of unknown form\n");
}

}  // namespace
}  // namespace movaro::cli
