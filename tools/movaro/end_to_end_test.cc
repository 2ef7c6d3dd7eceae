// Runs the movaro binary through the shell, as users do, for what only a real process shows:
// exit statuses, closed and failing descriptors, and memory.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A directory of its own for each test's files, removed afterwards.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/movaro_end_to_end_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    directory_ = name;
  }
  void TearDown() override {
    const std::string remove = "rm -rf '" + directory_ + "'";
    EXPECT_EQ(std::system(remove.c_str()), 0);
  }

  // Returns the path of a file in the test's directory.
  std::string Path(const char* name) const { return directory_ + "/" + name; }

  // Runs a shell command in the test's directory, with $MOVARO naming the binary; returns its
  // exit status and what it wrote.
  Outcome Shell(const std::string& command) const {
    const std::string line = "cd '" + directory_ + "' && MOVARO='" MOVARO_BINARY "' && { " +
                             command + "\n} >stdout 2>stderr";
    const int result = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(result)) << command;
    return {WEXITSTATUS(result), ReadFile(Path("stdout")), ReadFile(Path("stderr"))};
  }

 private:
  std::string directory_;
};

const char kAnswer1393939[] =
    "【区  号】0393\r\n【所属省】河南省\r\n【所属市】濮阳市\r\n【类  别】河南移动全球通卡\r\n";
const char kTsvHeader[] = "number\tprefix\tarea_code\tprovince\tcity\tcard_type\n";

TEST_F(EndToEndTest, PrintsTheAnswerInReadableChinese) {
  const Outcome outcome = Shell(R"sh("$MOVARO" 139393905878)sh");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, kAnswer1393939);
  EXPECT_EQ(outcome.err, "");
}

TEST_F(EndToEndTest, AnswersLinesFromAPipe) {
  const Outcome outcome = Shell(R"sh(printf '139393905878\r\n\n1300000\n' | "$MOVARO" -f csv)sh");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            "number,prefix,area_code,province,city,card_type\n"
            "139393905878,1393939,0393,河南省,濮阳市,河南移动全球通卡\n"
            ",,,,,\n"
            "1300000,1300000,010,北京市,北京市,北京联通GSM卡\n");
}

TEST_F(EndToEndTest, ExitsWith2ForUsageErrorsAndUnusableArguments) {
  const Outcome option = Shell(R"sh("$MOVARO" --bogus 1393939)sh");
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.out, "");
  EXPECT_EQ(option.err,
            "movaro: unknown option '--bogus'\nTry 'movaro --help' for more information.\n");
  const Outcome argument = Shell(R"sh("$MOVARO" 1393939 "$(printf '\377')")sh");
  EXPECT_EQ(argument.status, 2);
  EXPECT_EQ(argument.out, "");
  EXPECT_EQ(argument.err, "movaro: argument 2: not valid UTF-8\n");
  const Outcome help = Shell(R"sh("$MOVARO" --help)sh");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: movaro [OPTION]... [NUMBER]...\n"));
}

TEST_F(EndToEndTest, ReportsUnusableLinesAndAnswersTheOthers) {
  // A NUL, a byte that is never UTF-8, and 北京市1 in GBK rather than UTF-8.
  const Outcome outcome = Shell(
      R"sh(printf '13939\00039\n\377\n\261\261\276\251\312\3201\n1300000\n' | "$MOVARO" -f tsv)sh");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "movaro: line 1: holds a NUL byte\nmovaro: line 2: not valid UTF-8\n"
            "movaro: line 3: not valid UTF-8\n");
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) +
                             "\t\t\t\t\t\n\t\t\t\t\t\n\t\t\t\t\t\n"
                             "1300000\t1300000\t010\t北京市\t北京市\t北京联通GSM卡\n");
}

TEST_F(EndToEndTest, ReportsWriteErrors) {
  struct Case {
    const char* command;
    const char* err;
  } const cases[] = {
      {R"sh("$MOVARO" 1300000 >&-)sh", "movaro: write error: Bad file descriptor\n"},
      {R"sh("$MOVARO" 1300000 >/dev/full)sh", "movaro: write error: No space left on device\n"},
      {R"sh("$MOVARO" --help >/dev/full)sh", "movaro: write error: No space left on device\n"},
      // Six-digit numbers: no lookup, only output, far more than the pipe holds.
      {R"sh({ seq 100000 999999 | "$MOVARO" -f tsv; echo $? >status; } | head -c 10 >/dev/null;)sh"
       R"sh( exit "$(cat status)")sh",
       "movaro: write error: Broken pipe\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Shell(c.command);
    EXPECT_EQ(outcome.status, 1) << c.command;
    EXPECT_EQ(outcome.err, c.err) << c.command;
  }
}

TEST_F(EndToEndTest, ReportsAReadError) {
  const Outcome outcome = Shell(R"sh("$MOVARO" </)sh");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "movaro: read error: Is a directory\n");
}

TEST_F(EndToEndTest, SkipsA100MegabyteLineInBoundedMemory) {
  const Outcome outcome = Shell(
      R"sh({ head -c 100000000 /dev/zero | tr '\0' 1; printf '\n1393939\n'; } | "$MOVARO" -f tsv)sh");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "movaro: line 1: longer than 1024 bytes\n");
  EXPECT_EQ(outcome.out, std::string(kTsvHeader) + "\t\t\t\t\t\n" +
                             "1393939\t1393939\t0393\t河南省\t濮阳市\t河南移动全球通卡\n");
  // The largest process of the pipeline: the library's table is in it, the line is not.
  rusage usage;
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 60 * 1024) << "kilobytes";
}

}  // namespace
