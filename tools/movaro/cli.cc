#include "tools/movaro/cli.h"

#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/include/movaro.h"
#include "tools/movaro/answer_memo.h"
#include "tools/movaro/encoding.h"
#include "tools/movaro/file_buffer.h"
#include "tools/movaro/line_reader.h"
#include "tools/movaro/options.h"
#include "tools/movaro/progress_bar.h"
#include "tools/movaro/result_writer.h"

#ifndef MOVARO_VERSION
#error "MOVARO_VERSION must name the project's version"
#endif

namespace movaro::cli {
namespace {

// Output is handed to the stream in blocks of about this size.
constexpr std::size_t kBlockSize = 1 << 16;
// Unusable lines reported one by one; beyond them only their count is.
constexpr std::uint64_t kReportedLines = 10;
// Lines between two looks at the progress bar's clock.
constexpr std::uint64_t kProgressStride = 1024;
// The search key of the library: the first seven bytes of a number.
constexpr std::size_t kKeyLength = 7;

const char kLongerThanMax[] = "longer than 1024 bytes";
static_assert(kMaxNumberLength == 1024, "kLongerThanMax names the limit");

// Returns why a number cannot be looked up, or null when it can.
const char* Describe(InputProblem problem) {
  switch (problem) {
    case InputProblem::kNone:
      return nullptr;
    case InputProblem::kInvalidUtf8:
      return "not valid UTF-8";
    case InputProblem::kNotInGbk:
      return "holds a character that GBK cannot encode";
  }
  return nullptr;
}

// Looks numbers up and writes their results, holding one block of output.
class Session {
 public:
  Session(const Options& options, const Environment& environment)
      : environment_(environment), writer_(options.format, options.encoding), memo_(writer_) {
    writer_.AppendFields(nullptr, no_answer_);
    output_.reserve(kBlockSize + 1024);
    writer_.AppendHeader(output_);
  }

  // Converts a number to GBK for the lookup; returns why it cannot be looked up, or null.
  const char* Prepare(std::string_view number) {
    if (number.size() > kMaxNumberLength) return kLongerThanMax;
    if (number.find('\0') != std::string_view::npos) return "holds a NUL byte";
    return Describe(to_gbk_.Convert(number, gbk_));
  }

  // Looks up the number that Prepare took and appends its result; number is its text as
  // given. Returns a message when the library's answer is of an unknown form.
  const char* Answer(std::string_view number) {
    std::array<char, MOVARO_MAX_ANSWER + 1> buffer{};
    environment_.lookup(gbk_.c_str(), buffer.data());
    const std::string_view answer(buffer.data(), strnlen(buffer.data(), MOVARO_MAX_ANSWER));
    const std::string* rest = answer.empty() ? &no_answer_ : memo_.Find(answer);
    if (rest == nullptr) {
      AppendEmpty();
      return "the library gave an answer of unknown form";
    }
    const bool utf8 = writer_.text_encoding() == Encoding::kUtf8;
    std::string_view prefix;
    if (!answer.empty()) {
      prefix = std::string_view(gbk_).substr(0, kKeyLength);
      if (utf8 && !IsAscii(prefix)) {
        prefix_utf8_.clear();
        gbk_to_utf8_.Append(prefix, prefix_utf8_);
        prefix = prefix_utf8_;
      }
    }
    writer_.AppendStart(utf8 ? number : std::string_view(gbk_), prefix, output_);
    output_ += *rest;
    return nullptr;
  }

  // Appends the empty result that stands for an unusable number.
  void AppendEmpty() {
    writer_.AppendStart("", "", output_);
    output_ += no_answer_;
  }

  // Hands the output held to the stream when a block is full, or all of it when everything
  // is; returns false, after saying so, when writing failed.
  bool Write(bool everything) {
    if (output_.size() < kBlockSize && !everything) return true;
    environment_.out.write(output_.data(), static_cast<std::streamsize>(output_.size()));
    output_.clear();
    if (everything) environment_.out.flush();
    if (environment_.out) return true;
    Report("write error" + ErrorDetail(environment_.out));
    return false;
  }

  // Writes message to standard error, on a line of its own.
  void Report(const std::string& message) {
    if (progress_) progress_->Clear();
    environment_.err << "movaro: " << message << '\n' << std::flush;
  }

  // Shows a progress bar while reading an input of total bytes.
  void ShowProgress(std::uint64_t total) {
    progress_ = std::make_unique<ProgressBar>(environment_.err, total);
  }

  // Redraws the progress bar, if there is one.
  void UpdateProgress(std::uint64_t done, std::uint64_t numbers) {
    if (progress_) progress_->Update(done, numbers);
  }

 private:
  const Environment& environment_;
  ResultWriter writer_;
  AnswerMemo memo_;
  // The output of the fields of an empty answer.
  std::string no_answer_;
  Utf8ToGbk to_gbk_;
  GbkToUtf8 gbk_to_utf8_;
  std::string gbk_;
  std::string prefix_utf8_;
  std::string output_;
  std::unique_ptr<ProgressBar> progress_;
};

// Answers the NUMBER arguments. They are all checked before any is answered: an unusable
// argument is a usage error, and nothing is written then.
int AnswerArguments(const Options& options, Session& session) {
  bool usable = true;
  for (std::size_t i = 0; i < options.numbers.size(); ++i) {
    if (const char* problem = session.Prepare(options.numbers[i])) {
      session.Report("argument " + std::to_string(i + 1) + ": " + problem);
      usable = false;
    }
  }
  if (!usable) return kExitUsage;
  int status = kExitSuccess;
  for (std::size_t i = 0; i < options.numbers.size(); ++i) {
    session.Prepare(options.numbers[i]);
    if (const char* problem = session.Answer(options.numbers[i])) {
      session.Report("argument " + std::to_string(i + 1) + ": " + problem);
      status = kExitFailure;
    }
    if (!session.Write(false)) return kExitFailure;
  }
  return session.Write(true) ? status : kExitFailure;
}

// Answers the numbers of standard input, one a line, as they arrive.
int AnswerLines(const Options& options, const Environment& environment, Session& session) {
  if (options.progress && environment.progress_total > 0) {
    session.ShowProgress(environment.progress_total);
  }
  LineReader reader(environment.in, kMaxNumberLength);
  Line line;
  std::uint64_t lines = 0;
  std::uint64_t unusable = 0;
  while (reader.Next(line)) {
    ++lines;
    const char* problem = line.too_long ? kLongerThanMax : session.Prepare(line.text);
    if (problem == nullptr) {
      problem = session.Answer(line.text);
    } else {
      session.AppendEmpty();
    }
    if (problem != nullptr && ++unusable <= kReportedLines) {
      session.Report("line " + std::to_string(lines) + ": " + problem);
    }
    // Before waiting for more input, hand over the answers so far: numbers typed at a
    // terminal or trickling through a pipe get theirs at once.
    const bool waiting = reader.drained() && environment.in.rdbuf()->in_avail() <= 0;
    if (!session.Write(waiting)) return kExitFailure;
    if (lines % kProgressStride == 0) session.UpdateProgress(reader.consumed(), lines);
  }
  if (!session.Write(true)) return kExitFailure;
  if (unusable > kReportedLines) {
    session.Report(std::to_string(unusable) + " unusable lines in all");
  }
  if (environment.in.bad()) {
    session.Report("read error" + ErrorDetail(environment.in));
    return kExitFailure;
  }
  return unusable > 0 ? kExitFailure : kExitSuccess;
}

// Writes text to standard output for --help and --version.
int WriteInformation(const Environment& environment, std::string_view text) {
  environment.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  environment.out.flush();
  if (environment.out) return kExitSuccess;
  environment.err << "movaro: write error" << ErrorDetail(environment.out) << '\n';
  return kExitFailure;
}

}  // namespace

int Run(std::span<const char* const> args, const Environment& environment) {
  std::string error;
  const std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    environment.err << "movaro: " << error << "\nTry 'movaro --help' for more information.\n";
    return kExitUsage;
  }
  switch (options->action) {
    case Options::Action::kHelp:
      return WriteInformation(environment, kUsage);
    case Options::Action::kVersion:
      return WriteInformation(environment, "movaro " MOVARO_VERSION "\n");
    case Options::Action::kLookUp:
      break;
  }
  std::optional<Session> session;
  try {
    session.emplace(*options, environment);
  } catch (const std::exception& e) {
    environment.err << "movaro: " << e.what() << '\n';
    return kExitFailure;
  }
  return options->numbers.empty() ? AnswerLines(*options, environment, *session)
                                  : AnswerArguments(*options, *session);
}

}  // namespace movaro::cli
