#include "tools/movaro/cli.h"

#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/encoding.h"
#include "frontend/core/phone_number.h"
#include "lookup/include/movaro.h"
#include "tools/movaro/answer_memo.h"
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
const char* Describe(core::ConversionProblem problem) {
  switch (problem) {
    case core::ConversionProblem::kNone:
      return nullptr;
    case core::ConversionProblem::kInvalidInput:
      return "not valid UTF-8";
    case core::ConversionProblem::kUnencodable:
      return "holds a character that GBK cannot encode";
  }
  return nullptr;
}

// Returns whether `number` is already what normalising makes of a mobile number: 11 ASCII
// digits beginning with 1, as nearly every line of a batch is.
bool IsBareMobileNumber(std::string_view number) {
  if (number.size() != 11 || number[0] != '1') return false;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Looks numbers up and writes their results, holding one block of output.
class Session {
 public:
  Session(const Options& options, const Environment& environment)
      : options_(options),
        environment_(environment),
        writer_(options.format, options.encoding, options.crlf),
        memo_(writer_),
        to_gbk_(core::Charset::kUtf8, core::Charset::kGbk, core::Replacement::kFail),
        // A raw line is bytes of no known encoding; it is shown as far as it is valid in the
        // output's.
        show_number_(options.raw ? writer_.text_encoding() : core::Charset::kUtf8,
                     writer_.text_encoding(), core::Replacement::kReplacementCharacter),
        show_key_(core::Charset::kGbk, writer_.text_encoding(),
                  core::Replacement::kReplacementCharacter) {
    writer_.AppendFields(nullptr, no_answer_);
    output_.reserve(kBlockSize + 1024);
    if (options.header) writer_.AppendHeader(output_);
  }

  // Takes `number`, as written, for the lookup: normalised unless --raw asks for its bytes,
  // and in GBK. Returns why it cannot be looked up, or null.
  const char* Prepare(std::string_view number) {
    number_ = number;
    if (number.size() > kMaxNumberLength) return kLongerThanMax;
    if (number.find('\0') != std::string_view::npos) return "holds a NUL byte";
    if (options_.raw || IsBareMobileNumber(number)) {
      key_.assign(number);
      return nullptr;
    }
    if (std::optional<std::string> normal = core::NormalizeMobileNumber(number)) {
      key_ = std::move(*normal);
      return nullptr;
    }
    key_.clear();
    return Describe(to_gbk_.Append(number, key_));
  }

  // Looks up the number that Prepare took and appends its result. Returns a message when the
  // library's answer is of an unknown form.
  const char* Answer() {
    std::array<char, MOVARO_MAX_ANSWER + 1> buffer{};
    environment_.lookup(key_.c_str(), buffer.data());
    const std::string_view answer(buffer.data(), strnlen(buffer.data(), MOVARO_MAX_ANSWER));
    const std::string* rest = answer.empty() ? &no_answer_ : memo_.Find(answer);
    if (rest == nullptr) {
      AppendUnanswered();
      return "the library gave an answer of unknown form";
    }
    std::string_view prefix;
    if (!answer.empty()) prefix = Show(show_key_, std::string_view(key_).substr(0, kKeyLength), shown_key_);
    writer_.AppendStart(Show(show_number_, number_, shown_number_), prefix, output_);
    output_ += *rest;
    return nullptr;
  }

  // Appends the result without an answer that stands for an unusable number: the number that
  // Prepare took, or none for a line too long to keep.
  void AppendUnanswered(bool kept = true) {
    writer_.AppendStart(kept ? Show(show_number_, number_, shown_number_) : std::string_view(), "", output_);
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

  // Shows a progress bar while reading an input of `total` bytes.
  void ShowProgress(std::uint64_t total) {
    progress_ = std::make_unique<ProgressBar>(environment_.err, total, environment_.error_fd);
  }

  // Redraws the progress bar, if there is one.
  void UpdateProgress(std::uint64_t done, std::uint64_t numbers) {
    if (progress_) progress_->Update(done, numbers);
  }

 private:
  // Returns `text` valid in the output's encoding: itself when it is ASCII, otherwise
  // converted by `converter` into `shown`.
  static std::string_view Show(const core::Converter& converter, std::string_view text,
                               std::string& shown) {
    if (core::IsAscii(text)) return text;
    shown.clear();
    converter.Append(text, shown);
    return shown;
  }

  const Options& options_;
  const Environment& environment_;
  ResultWriter writer_;
  AnswerMemo memo_;
  // The output of the fields of an empty answer.
  std::string no_answer_;
  core::Converter to_gbk_;
  core::Converter show_number_;
  core::Converter show_key_;
  // The number as written, and what goes to the library.
  std::string_view number_;
  std::string key_;
  std::string shown_number_;
  std::string shown_key_;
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
    if (const char* problem = session.Answer()) {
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
      problem = session.Answer();
    } else {
      session.AppendUnanswered(!line.too_long);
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
  if (auto* output = dynamic_cast<FileBuffer*>(environment.out.rdbuf())) {
    output->set_charset(options->format == Format::kJson ? Encoding::kUtf8 : options->encoding);
  }
  try {
    Session session(*options, environment);
    return options->numbers.empty() ? AnswerLines(*options, environment, session)
                                    : AnswerArguments(*options, session);
  } catch (const std::bad_alloc&) {
    environment.err << "movaro: out of memory\n";
  } catch (const std::exception& e) {
    environment.err << "movaro: " << e.what() << '\n';
  }
  return kExitFailure;
}

}  // namespace movaro::cli
