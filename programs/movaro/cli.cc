#include "programs/movaro/cli.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "programs/movaro/answerer.h"
#include "programs/movaro/chunk_pipeline.h"
#include "programs/movaro/chunk_reader.h"
#include "programs/movaro/file_buffer.h"
#include "programs/movaro/line_reader.h"
#include "programs/movaro/options.h"
#include "programs/movaro/processor_count.h"
#include "programs/movaro/progress_bar.h"
#include "programs/movaro/result_writer.h"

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
// Chunks in flight for each worker: one being answered, one waiting.
constexpr std::size_t kChunksPerWorker = 2;

// Holds the output, the messages and the progress bar of a run.
class Session {
 public:
  explicit Session(const Environment& environment) : environment_(environment) {
    output_.reserve(kBlockSize + 1024);
  }

  // Returns the output not yet handed to the stream, for appending to.
  std::string& output() { return output_; }

  // Hands the output held to the stream when a block is full, or all of it when `everything`
  // is set; returns false, after saying so, when writing failed.
  bool Write(bool everything) {
    if (output_.size() < kBlockSize && !everything) return true;
    environment_.out.write(output_.data(), static_cast<std::streamsize>(output_.size()));
    output_.clear();
    if (everything) environment_.out.flush();
    if (environment_.out) return true;
    Report("write error" + ErrorDetail(environment_.out));
    return false;
  }

  // Writes `message` to standard error, on a line of its own.
  void Report(const std::string& message) {
    if (progress_) progress_->Clear();
    environment_.err << "movaro: " << message << '\n' << std::flush;
  }

  // Reports that line `number` of the input is unusable for `problem`, one by one for the
  // first few.
  void ReportLine(std::uint64_t number, const char* problem) {
    if (++unusable_ <= kReportedLines) {
      Report("line " + std::to_string(number) + ": " + problem);
    }
  }

  // Returns how many lines were unusable.
  std::uint64_t unusable() const { return unusable_; }

  // Shows a progress bar while reading an input of `total` bytes.
  void ShowProgress(std::uint64_t total) {
    progress_ = std::make_unique<ProgressBar>(environment_.err, total, environment_.error_fd);
  }

  // Redraws the progress bar, if there is one.
  void UpdateProgress(std::uint64_t done, std::uint64_t numbers) {
    if (progress_) progress_->Update(done, numbers);
  }

  // Erases the progress bar for good.
  void EndProgress() { progress_.reset(); }

 private:
  const Environment& environment_;
  std::string output_;
  std::uint64_t unusable_ = 0;
  std::unique_ptr<ProgressBar> progress_;
};

// Answers the NUMBER arguments. They are all checked before any is answered: an unusable
// argument is a usage error, and nothing is written then.
int AnswerArguments(const Options& options, Answerer& answerer, Session& session) {
  bool usable = true;
  for (std::size_t i = 0; i < options.numbers.size(); ++i) {
    if (const char* problem = answerer.Prepare(options.numbers[i])) {
      session.Report("argument " + std::to_string(i + 1) + ": " + problem);
      usable = false;
    }
  }
  if (!usable) return kExitUsage;
  int status = kExitSuccess;
  answerer.AppendHeader(session.output());
  for (std::size_t i = 0; i < options.numbers.size(); ++i) {
    answerer.Prepare(options.numbers[i]);
    if (const char* problem = answerer.Answer(session.output())) {
      session.Report("argument " + std::to_string(i + 1) + ": " + problem);
      status = kExitFailure;
    }
    if (!session.Write(false)) return kExitFailure;
  }
  return session.Write(true) ? status : kExitFailure;
}

// Returns whether the next read of `reader` would wait for input: then the answers so far go
// out first, so that numbers typed at a terminal or trickling through a pipe get theirs at once.
bool WouldWait(const LineReader& reader, const Environment& environment) {
  return reader.drained() && environment.in.rdbuf()->in_avail() <= 0;
}

// Answers the lines of standard input on this thread, each as it arrives.
bool AnswerLinesHere(const Environment& environment, Answerer& answerer, Session& session) {
  LineReader reader(environment.in, kMaxNumberLength);
  Line line;
  std::uint64_t lines = 0;
  while (reader.Next(line)) {
    ++lines;
    if (const char* problem = answerer.AnswerLine(line, session.output())) {
      session.ReportLine(lines, problem);
    }
    if (!session.Write(WouldWait(reader, environment))) return false;
    if (lines % kProgressStride == 0) session.UpdateProgress(reader.consumed(), lines);
  }
  return session.Write(true);
}

// Reports the unusable lines of `chunk`, whose first line is line `first_line` + 1 of the
// input, and hands its output on; returns false when writing failed. Rethrows what went wrong
// in the worker.
bool Emit(Chunk& chunk, std::uint64_t first_line, Session& session, bool everything) {
  if (chunk.error) std::rethrow_exception(chunk.error);
  for (const auto& [index, problem] : chunk.problems) {
    session.ReportLine(first_line + index + 1, problem);
  }
  session.output() += chunk.output;
  return session.Write(everything);
}

// Answers standard input on `jobs` workers, in chunks of whole lines, and writes the answers
// in the order of the input as they come back.
bool AnswerLinesInParallel(const Options& options, const Environment& environment, unsigned jobs,
                           Session& session) {
  ChunkPipeline pipeline(jobs,
                         [&] { return std::make_unique<Answerer>(options, environment.lookup); });
  ChunkReader reader(environment.in, kMaxNumberLength);
  std::uint64_t lines = 0;
  const auto take = [&](bool everything) {
    std::unique_ptr<Chunk> chunk = pipeline.Take();
    const bool written = Emit(*chunk, lines, session, everything);
    lines += chunk->lines;
    session.UpdateProgress(reader.consumed(), lines);
    return written;
  };
  bool first = true;
  auto chunk = std::make_unique<Chunk>();
  while (reader.Next(chunk->text)) {
    chunk->first = first;
    first = false;
    pipeline.Submit(std::move(chunk));
    chunk = std::make_unique<Chunk>();
    // Before waiting for more input, all answers so far go out.
    const bool waiting = environment.in.rdbuf()->in_avail() <= 0;
    while (pipeline.in_flight() > kChunksPerWorker * jobs ||
           (waiting && pipeline.in_flight() > 0)) {
      if (!take(waiting && pipeline.in_flight() == 1)) return false;
    }
  }
  while (pipeline.in_flight() > 0) {
    if (!take(false)) return false;
  }
  return session.Write(true);
}

// Answers the numbers of standard input, one a line, as they arrive.
int AnswerLines(const Options& options, const Environment& environment, Answerer& answerer,
                Session& session) {
  if (options.progress && environment.progress_total > 0) {
    session.ShowProgress(environment.progress_total);
  }
  answerer.AppendHeader(session.output());
  const unsigned jobs = options.jobs != 0 ? options.jobs : ProcessorCount();
  if (!(jobs == 1 ? AnswerLinesHere(environment, answerer, session)
                  : AnswerLinesInParallel(options, environment, jobs, session))) {
    return kExitFailure;
  }
  session.EndProgress();
  if (session.unusable() > kReportedLines) {
    session.Report(std::to_string(session.unusable()) + " unusable lines in all");
  }
  if (environment.in.bad()) {
    session.Report("read error" + ErrorDetail(environment.in));
    return kExitFailure;
  }
  return session.unusable() > 0 ? kExitFailure : kExitSuccess;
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
    Session session(environment);
    Answerer answerer(*options, environment.lookup);
    return options->numbers.empty() ? AnswerLines(*options, environment, answerer, session)
                                    : AnswerArguments(*options, answerer, session);
  } catch (const std::bad_alloc&) {
    environment.err << "movaro: out of memory\n";
  } catch (const std::exception& e) {
    environment.err << "movaro: " << e.what() << '\n';
  }
  return kExitFailure;
}

}  // namespace movaro::cli
