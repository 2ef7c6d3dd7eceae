// Runs the movaro binary through the shell, as users do, for what only a real process shows:
// exit statuses, closed and failing descriptors, and memory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "programs/movaro/testing/temporary_files.h"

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
    std::string name = movaro::tool::testing::TemporaryTemplate("movaro_end_to_end");
    ASSERT_NE(mkdtemp(name.data()), nullptr);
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
    "【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n【类  别】河南移动全球通卡\n";
const char kTsvHeader[] = "number\tprefix\tarea_code\tprovince\tcity\tcard_type\tcarrier\n";
const char kTsv1393939[] = "\t1393939\t0393\t河南省\t濮阳市\t河南移动全球通卡\t移动\n";
const char kTsv1300000[] = "\t1300000\t010\t北京市\t北京市\t北京联通GSM卡\t联通\n";

// Input as files, spreadsheets and people write it, through a pipe (printf's escapes).
TEST_F(EndToEndTest, AnswersInputAsBatchUsersWriteIt) {
  struct Case {
    const char* name;
    const char* options;
    const char* input;
    std::string out;
  } const cases[] = {
      {"a byte order mark before the first number", "-f tsv", R"(\357\273\27713939390587\r\n)",
       std::string(kTsvHeader) + "13939390587" + kTsv1393939},
      {"CR-only line ends", "-f tsv --no-header", R"(13939390587\r13000001234\r\r1393939)",
       std::string("13939390587") + kTsv1393939 + "13000001234" + kTsv1300000 + "\t\t\t\t\t\t\n" +
           "1393939" + kTsv1393939},
      {"LF, CR LF and CR mixed", "-f csv --no-header", R"(1300000\n1300000\r\n1300000\r)",
       "1300000,1300000,010,北京市,北京市,北京联通GSM卡,联通\n"
       "1300000,1300000,010,北京市,北京市,北京联通GSM卡,联通\n"
       "1300000,1300000,010,北京市,北京市,北京联通GSM卡,联通\n"},
      // The number column shows each line as written, the prefix what was looked up.
      {"numbers as people write them", "-f tsv --no-header",
       R"(+86 139-3939-0587\n0086 13939390587\n(139) 3939.0587\n86-139 3939 0587\n)"
       R"(\357\274\221\357\274\223\357\274\231\357\274\223\357\274\231\357\274\223)"
       R"(\357\274\231\357\274\220\357\274\225\357\274\230\357\274\227\n)",
       std::string("+86 139-3939-0587") + kTsv1393939 + "0086 13939390587" + kTsv1393939 +
           "(139) 3939.0587" + kTsv1393939 + "86-139 3939 0587" + kTsv1393939 +
           "１３９３９３９０５８７" + kTsv1393939},
      {"a line that does not normalise is looked up as written", "-f tsv --no-header",
       R"(139 3939\n1393939 extra words\n)",
       "139 3939\t139 393\t\t\t\t\t\n"
       "1393939 extra words" +
           std::string(kTsv1393939)},
      {"--raw looks up the bytes as written", "-f tsv --no-header --raw",
       R"(+86 139-3939-0587\n13939390587\n)",
       "+86 139-3939-0587\t+86 139\t\t\t\t\t\n13939390587" + std::string(kTsv1393939)},
      // 1393939 and 河 in GBK: --raw hands GBK bytes to the library unchanged.
      {"--raw with GBK input and output", "-f csv --no-header --raw -e gbk", R"(1393939\272\323\n)",
       "1393939\xBA\xD3,1393939,0393,\xBA\xD3\xC4\xCF\xCA\xA1,\xE5\xA7\xD1\xF4\xCA\xD0,"
       "\xBA\xD3\xC4\xCF\xD2\xC6\xB6\xAF\xC8\xAB\xC7\xF2\xCD\xA8\xBF\xA8,\xD2\xC6\xB6\xAF\n"},
      {"text ends its lines with LF", "", R"(13939390587\n12\n1393939\n)",
       std::string(kAnswer1393939) + "\n\n" + kAnswer1393939},
      {"--crlf ends them with CR LF", "--crlf", R"(1393939\n12\n)",
       "【区  号】0393\r\n【所属省】河南省\r\n【所属市】濮阳市\r\n【类  别】河南移动全球通卡\r\n"
       "\r\n"},
      {"JSON says whether the prefix was found", "-f json", R"(13939390587\n1540000\n12\n)",
       R"({"number":"13939390587","prefix":"1393939","found":true,"area_code":"0393",)"
       R"("province":"河南省","city":"濮阳市","card_type":"河南移动全球通卡","carrier":"移动"})"
       "\n"
       R"({"number":"1540000","prefix":"1540000","found":false,"area_code":"","province":"",)"
       R"("city":"","card_type":"","carrier":""})"
       "\n"
       R"({"number":"12","prefix":"","found":false,"area_code":"","province":"","city":"",)"
       R"("card_type":"","carrier":""})"
       "\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome =
        Shell(std::string("printf '") + c.input + "' | \"$MOVARO\" " + c.options);
    EXPECT_EQ(outcome.status, 0) << c.name;
    EXPECT_EQ(outcome.out, c.out) << c.name;
    EXPECT_EQ(outcome.err, "") << c.name;
  }
}

// What iconv, which the manual recommends for GBK output, reads without complaint: keys that cut
// a character, full-width digits, a character that GBK lacks in an unusable line.
TEST_F(EndToEndTest, GbkOutputIsGbkThroughout) {
  const std::string input =
      R"(12北京市\n１３９３９３９０５８７\n+86 １３９ ３９３９ ０５８７\n北京1393939\n)"
      R"(1393939😀\n13\377\n)";
  for (const char* format : {"text", "tsv", "csv", "json"}) {
    const Outcome outcome = Shell("printf '" + input + "' | \"$MOVARO\" -e gbk -f " + format +
                                  " >out; status=$?; iconv -f GBK -t UTF-8 <out; exit $status");
    EXPECT_EQ(outcome.status, 1) << format;  // for the two unusable lines
    EXPECT_EQ(outcome.err,
              "movaro: line 5: holds a character that GBK cannot encode\n"
              "movaro: line 6: not valid UTF-8\n")
        << format;
    EXPECT_NE(outcome.out.find("0393"), std::string::npos) << format;
  }
  const Outcome tsv = Shell("printf '" + input + "' | \"$MOVARO\" -e gbk -f tsv --no-header" +
                            " | iconv -f GBK -t UTF-8");
  EXPECT_EQ(tsv.out,
            "12北京市\t12北京?\t\t\t\t\t\n"
            "１３９３９３９０５８７" +
                std::string(kTsv1393939) + "+86 １３９ ３９３９ ０５８７" + kTsv1393939 +
                "北京1393939\t北京139\t\t\t\t\t\n" + "1393939?\t\t\t\t\t\t\n13?\t\t\t\t\t\t\n");
}

// The library ends the process with status 0 when memory runs out, even while it is being
// loaded; the tool must not pass that off as success. Address-space limits from too small to
// load at all up to enough: each run fails loudly or answers in full.
TEST_F(EndToEndTest, RunningOutOfMemoryIsAFailure) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
  bool library_out_of_memory = false;
  for (int megabytes = 4; megabytes <= 64; megabytes += 2) {
    const std::string limit = std::to_string(megabytes * 1024);
    const Outcome outcome = Shell("ulimit -v " + limit + " && \"$MOVARO\" 13939390587");
    if (outcome.status == 0) {
      EXPECT_EQ(outcome.out, kAnswer1393939) << megabytes << " MB";
      EXPECT_EQ(outcome.err, "") << megabytes << " MB";
      continue;
    }
    EXPECT_NE(outcome.err, "") << megabytes << " MB, status " << outcome.status;
    if (outcome.status == 1 && outcome.err.find("\nmovaro: ") != std::string::npos) {
      library_out_of_memory = true;
    }
  }
  EXPECT_TRUE(library_out_of_memory) << "no limit made the library run out of memory";
}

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
            "number,prefix,area_code,province,city,card_type,carrier\n"
            "139393905878,1393939,0393,河南省,濮阳市,河南移动全球通卡,移动\n"
            ",,,,,,\n"
            "1300000,1300000,010,北京市,北京市,北京联通GSM卡,联通\n");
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
  // Each unusable line as written, as far as it is UTF-8, its NUL as \0.
  EXPECT_EQ(outcome.out,
            std::string(kTsvHeader) + "13939\\039" +
                "\t\t\t\t\t\t\n\xEF\xBF\xBD\t\t\t\t\t\t\n"
                "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                "1\t\t\t\t\t\t\n"
                "1300000\t1300000\t010\t北京市\t北京市\t北京联通GSM卡\t联通\n");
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

TEST_F(EndToEndTest, ShowsA100MegabyteLineInFullInBoundedMemory) {
  const Outcome outcome = Shell(
      R"sh(line() { head -c 100000000 /dev/zero | tr '\0' 1; }
      { line; printf '\n1393939\n'; } | "$MOVARO" -f tsv --no-header >out; status=$?
      { line; printf '\t\t\t\t\t\t\n1393939\t1393939\t'; } | cmp - out 2>&1 | head -c 1000
      exit $status)sh");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "movaro: line 1: longer than 1024 bytes\n");
  // The output goes on after the bytes compared, with the answer: cmp says only that.
  EXPECT_EQ(outcome.out.find("differ"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("EOF on -"), std::string::npos) << outcome.out;
  // The largest process of the pipeline: the library's table is in it, the line is not.
  rusage usage;
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 60 * 1024) << "kilobytes";
}

// What a run killed mid-output wrote, and how it ended.
struct Interrupted {
  std::string out;
  int wait_status = 0;
};

// Runs the binary with `args` on `input_path`, its output into a pipe that is read as it comes;
// once `bytes_before` bytes have come, sends it `signal_number`, then reads the rest. The reads
// wait at most a minute in all.
Interrupted InterruptAfter(const std::string& input_path, std::vector<const char*> args,
                           std::size_t bytes_before, int signal_number) {
  Interrupted run;
  int pipe_ends[2];
  EXPECT_EQ(pipe(pipe_ends), 0);
  const int input = open(input_path.c_str(), O_RDONLY);
  EXPECT_GE(input, 0);
  args.insert(args.begin(), MOVARO_BINARY);
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(input, STDIN_FILENO);
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    execv(MOVARO_BINARY, const_cast<char* const*>(args.data()));
    _exit(127);
  }
  close(input);
  close(pipe_ends[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool signalled = false;
  char bytes[1 << 16];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready = {pipe_ends[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      ADD_FAILURE() << "no end of output within a minute";
      kill(child, SIGKILL);
      break;
    }
    const ssize_t count = read(pipe_ends[0], bytes, sizeof bytes);
    if (count <= 0) break;
    run.out.append(bytes, static_cast<std::size_t>(count));
    if (!signalled && run.out.size() >= bytes_before) {
      signalled = true;
      kill(child, signal_number);
    }
  }
  close(pipe_ends[0]);
  EXPECT_EQ(waitpid(child, &run.wait_status, 0), child);
  EXPECT_TRUE(signalled) << "the run ended before " << bytes_before << " bytes";
  return run;
}

TEST_F(EndToEndTest, AnInterruptLeavesTheOutputAtAWholeLine) {
  // Each line's result is one 77-byte line of tsv; the run's output is far more than a pipe
  // holds, so the tool is in the middle of a write, a chunk's output at a time, when the
  // signal comes.
  const std::string line = "13939390587";
  const std::string result = line + kTsv1393939;
  {
    std::ofstream input(Path("numbers"), std::ios::binary);
    for (int i = 0; i < 1000000; ++i) input << line << '\n';
  }
  struct Case {
    int signal_number;
    const char* jobs;
  } const cases[] = {{SIGTERM, "--jobs=1"}, {SIGINT, "--jobs=3"}, {SIGTERM, "--jobs=3"}};
  for (const Case& c : cases) {
    const Interrupted run = InterruptAfter(Path("numbers"), {"-f", "tsv", "--no-header", c.jobs},
                                           1 << 20, c.signal_number);
    EXPECT_TRUE(WIFSIGNALED(run.wait_status) && WTERMSIG(run.wait_status) == c.signal_number)
        << c.jobs << ": " << run.wait_status;
    EXPECT_LT(run.out.size(), 1000000 * result.size()) << c.jobs << ": not interrupted";
    EXPECT_EQ(run.out.size() % result.size(), 0u) << c.jobs << ": " << run.out.size() << " bytes";
    bool whole = true;
    for (std::size_t at = 0; at < run.out.size() && whole; at += result.size()) {
      whole = run.out.compare(at, result.size(), result) == 0;
    }
    EXPECT_TRUE(whole) << c.jobs;
  }
}

}  // namespace
