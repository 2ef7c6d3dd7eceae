#include "programs/movaro/cli.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/movaro/answerer.h"
#include "programs/movaro/chunk.h"
#include "programs/movaro/chunk_pipeline.h"
#include "programs/movaro/chunk_reader.h"
#include "programs/movaro/file_buffer.h"
#include "programs/movaro/file_chunker.h"
#include "programs/movaro/options.h"
#include "programs/movaro/processor_count.h"
#include "programs/movaro/progress_bar.h"
#include "programs/movaro/table_dump.h"
#include "programs/movaro/terminal.h"
#include "text/result_writer.h"
#include "text/table_description.h"

#ifndef MOVARO_VERSION
#error "MOVARO_VERSION must name the project's version"
#endif

namespace movaro::tool {
namespace {

// Output up to this size is gathered before it is written to the stream in one write; a
// chunk's larger output goes in one write of its own.
constexpr std::size_t kWriteSize = 1 << 16;
// Unusable lines reported one by one; beyond them only their count is.
constexpr std::uint64_t kReportedLines = 10;
// Chunks in flight for each worker: one being answered, one waiting.
constexpr std::size_t kChunksPerWorker = 2;
// The read size of a run on one thread, which reads, answers and writes each chunk on the same
// core: at 32 KiB, the chunk's input and its output (about six times as large) stay in that
// core's cache from one step to the next. Workers take larger chunks, since each hand-over
// costs the reading thread a wake-up.
constexpr std::size_t kOneThreadReadSize = 1 << 15;

// Returns `text` with each LF as `line_end`.
std::string WithLineEnds(std::string_view text, std::string_view line_end) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += line_end;
    } else {
      out += c;
    }
  }
  return out;
}

// Holds the output, the messages and the progress bar of a run.
class Session {
 public:
  Session(const Environment& environment, std::string_view line_end)
      : environment_(environment), line_end_(line_end) {
    output_.reserve(kWriteSize);
  }

  // Returns the output not yet handed to the stream, for appending to.
  std::string& output() { return output_; }

  // Writes the output held to the stream once it holds kWriteSize bytes, or all of it when
  // `everything` is set; returns false, after saying so, when writing failed.
  bool Write(bool everything) {
    if (output_.size() < kWriteSize && !everything) return true;
    const bool written = Put(output_);
    output_.clear();
    return written && (!everything || Flush());
  }

  // Adds `text` to the output and writes it as Write does; a text of kWriteSize bytes or more
  // goes to the stream as it is, without a copy.
  bool Write(std::string_view text, bool everything) {
    if (output_.size() + text.size() < kWriteSize) {
      output_ += text;
      return Write(everything);
    }
    if (!Write(true) || !Put(text)) return false;
    return !everything || Flush();
  }

  // Writes `message` to standard error, on a line of its own.
  void Report(const std::string& message) {
    if (progress_) progress_->Clear();
    environment_.err << "movaro: " << message << line_end_ << std::flush;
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
  // Writes `text` to the stream; returns false, after saying so, when writing failed. The text
  // is whole results, so an interrupt, which waits for the write, leaves whole lines.
  bool Put(std::string_view text) {
    if (text.empty()) return true;
    {
      const InterruptCleanup::WholeWrite whole;
      environment_.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return Check();
  }

  bool Flush() {
    environment_.out.flush();
    return Check();
  }

  bool Check() {
    if (environment_.out) return true;
    if (!failed_) Report("write error" + ErrorDetail(environment_.output_file));
    failed_ = true;
    return false;
  }

  const Environment& environment_;
  std::string_view line_end_;
  std::string output_;
  std::uint64_t unusable_ = 0;
  bool failed_ = false;
  std::unique_ptr<ProgressBar> progress_;
};

// Answers the NUMBER arguments. They are all checked before any is answered: an unusable
// argument is a usage error, and nothing is written then.
int AnswerArguments(const Options& options, Answerer& answerer, Session& session) {
  std::vector<std::string> keys(options.numbers.size());
  bool usable = true;
  for (std::size_t i = 0; i < options.numbers.size(); ++i) {
    if (const char* problem = answerer.Check(options.numbers[i], keys[i])) {
      session.Report("argument " + std::to_string(i + 1) + ": " + problem);
      usable = false;
    }
  }
  if (!usable) return kExitUsage;
  int status = kExitSuccess;
  answerer.AppendHeader(session.output());
  for (std::size_t i = 0; i < options.numbers.size(); ++i) {
    if (const char* problem = answerer.Answer(options.numbers[i], keys[i], session.output())) {
      session.Report("argument " + std::to_string(i + 1) + ": " + problem);
      status = kExitFailure;
    }
    if (!session.Write(false)) return kExitFailure;
  }
  return session.Write(true) ? status : kExitFailure;
}

// Returns the read size that follows `chunk`, answered once, which was read with reads of
// `read_size`: a quarter when its output reached the bound before its end, twice when it
// stayed under a quarter of the bound. Lines of a few bytes are then read in chunks small
// enough to be answered on the workers whole.
std::size_t FitReadSize(std::size_t read_size, const Chunk& chunk) {
  if (!chunk.done()) return read_size / 4;
  if (chunk.output.view().size() < kChunkOutputLimit / 4) return read_size * 2;
  return read_size;
}

// Answers standard input in chunks of whole lines, on this thread when `jobs` is 1, otherwise
// on `jobs` workers, and writes the results in the order of the input as they come back.
// Before the source may wait for more input, all results so far go out, so that numbers typed
// at a terminal or trickling through a pipe get theirs at once. With workers, a regular file
// is read by the workers themselves, which leaves this thread little more than the writing.
class ChunkLoop {
 public:
  ChunkLoop(const Options& options, const Environment& environment, unsigned jobs,
            Answerer& answerer, Session& session)
      : options_(options),
        environment_(environment),
        jobs_(jobs),
        answerer_(answerer),
        session_(session) {}

  // Answers and writes the whole input; returns false when writing failed, after saying so. A
  // failed read ends the input, as the end of the input does, with the stream bad.
  bool Run() {
    try {
      Start();
      for (;;) {
        std::unique_ptr<Chunk> chunk = SpareChunk();
        ChunkSource::Step step;
        try {
          step = source_->Next(*chunk);
        } catch (const ReadError&) {
          // The chunks in flight all hold lines before the failure.
          if (!TakeAll()) return false;
          throw;
        }
        if (step == ChunkSource::Step::kEnd) break;
        if (step == ChunkSource::Step::kSettle) {
          spare_.push_back(std::move(chunk));
          if (!TakeAll()) return false;
          continue;
        }
        chunk->ClearResults();
        chunk->first = first_;
        first_ = false;
        const bool waiting = source_->MayWait();
        if (!(pipeline_ ? Hand(std::move(chunk), waiting)
                        : AnswerHere(std::move(chunk), waiting))) {
          return false;
        }
      }
      if (!TakeAll()) return false;
    } catch (const ReadError& failure) {
      // Of the file's size or a cut, or of a worker's chunk (the chunks after it are dropped).
      return EndInput(failure);
    }
    return session_.Write(true);
  }

 private:
  // Makes the source and, for more than one job, the chunks that are ever in hand and the
  // workers. Throws ReadError when a read of the file fails.
  void Start() {
    const text::Charset charset = LineCharset(options_);
    if (jobs_ == 1) {
      source_ = std::make_unique<ChunkReader>(environment_.in, charset, kOneThreadReadSize);
      return;
    }
    // Two for each worker, one being read, one being written.
    while (spare_.size() < kChunksPerWorker * jobs_ + 2) spare_.push_back(NewChunk());
    source_ = FileChunker::For(environment_.in, environment_.input_file, charset, kChunkReadSize);
    if (!source_) source_ = std::make_unique<ChunkReader>(environment_.in, charset);
    pipeline_ = std::make_unique<ChunkPipeline>(
        jobs_, [this] { return std::make_unique<Answerer>(options_, environment_.lookup); },
        *source_);
  }

  // Returns a chunk with room for the most that one holds. Made on the reading thread before
  // the workers start, its memory is mapped then: a mapping made by a worker would hold up the
  // page faults of all the others.
  static std::unique_ptr<Chunk> NewChunk() {
    auto chunk = std::make_unique<Chunk>();
    chunk->text.reserve(2 * kChunkReadSize);
    chunk->output.Reserve(kChunkOutputRoom);
    return chunk;
  }

  // Returns a chunk written before, or a new one.
  std::unique_ptr<Chunk> SpareChunk() {
    if (spare_.empty()) return NewChunk();
    std::unique_ptr<Chunk> chunk = std::move(spare_.back());
    spare_.pop_back();
    return chunk;
  }

  // Answers `chunk` on this thread and writes its results, all the output held when `waiting`.
  bool AnswerHere(std::unique_ptr<Chunk> chunk, bool waiting) {
    answerer_.AnswerChunk(*chunk);
    return Finish(std::move(chunk), waiting);
  }

  // Hands `chunk` to the workers, then takes back and writes the chunks that are one too many
  // in flight, or all of them when `waiting`.
  bool Hand(std::unique_ptr<Chunk> chunk, bool waiting) {
    pipeline_->Submit(std::move(chunk));
    while (pipeline_->in_flight() > kChunksPerWorker * jobs_ ||
           (waiting && pipeline_->in_flight() > 0)) {
      if (!Finish(pipeline_->Take(), waiting && pipeline_->in_flight() == 1)) return false;
    }
    return true;
  }

  // Takes back and writes every chunk in flight.
  bool TakeAll() {
    while (pipeline_ && pipeline_->in_flight() > 0) {
      if (!Finish(pipeline_->Take(), false)) return false;
    }
    return true;
  }

  // Fits the read size to `chunk`, answered once, writes it with WriteAndAnswerRest and keeps
  // it for reuse.
  bool Finish(std::unique_ptr<Chunk> chunk, bool everything) {
    if (chunk->kind == Chunk::Kind::kLines) {
      source_->set_read_size(FitReadSize(source_->read_size(), *chunk));
    }
    const bool written = WriteAndAnswerRest(*chunk, everything);
    session_.UpdateProgress(source_->consumed(), lines_);
    spare_.push_back(std::move(chunk));
    return written;
  }

  // Reports the unusable lines of `chunk`, answered once, and writes its output, all the
  // output held when `everything` is set and the chunk is done; when its answering stopped at
  // the output bound, answers the rest of it here, on the writing thread, a bound at a time,
  // and does the same with each. Counts its lines. Returns false when writing failed; rethrows
  // what went wrong in the answering.
  bool WriteAndAnswerRest(Chunk& chunk, bool everything) {
    for (;;) {
      if (chunk.error) std::rethrow_exception(chunk.error);
      for (const auto& [index, problem] : chunk.problems) {
        session_.ReportLine(lines_ + index + 1, problem);
      }
      lines_ += chunk.lines;
      const bool done = chunk.done();
      if (!session_.Write(chunk.output.view(), everything && done)) return false;
      if (done) return true;
      chunk.ClearResults();
      chunk.first = false;
      answerer_.AnswerChunk(chunk);
    }
  }

  // Ends the input at a failed read of the file, as a failed read of the stream does: the
  // output so far goes out, and the caller tells the failure. A ReadError comes only from
  // the reads of the input file.
  bool EndInput(const ReadError& failure) {
    environment_.input_file->RecordReadError(failure);
    environment_.in.setstate(std::ios::badbit);
    return session_.Write(true);
  }

  const Options& options_;
  const Environment& environment_;
  unsigned jobs_;
  Answerer& answerer_;
  Session& session_;
  // Chunks answered and written, kept for their memory. They are freed after the workers
  // have stopped (members go in reverse order): unmapping memory interrupts every core that
  // runs one of them.
  std::vector<std::unique_ptr<Chunk>> spare_;
  std::unique_ptr<ChunkSource> source_;
  std::unique_ptr<ChunkPipeline> pipeline_;
  // The lines written so far.
  std::uint64_t lines_ = 0;
  bool first_ = true;
};

// Answers the numbers of standard input, one a line, as they arrive.
int AnswerLines(const Options& options, const Environment& environment, Answerer& answerer,
                Session& session) {
  if (options.progress && environment.progress_total > 0) {
    session.ShowProgress(environment.progress_total);
  }
  answerer.AppendHeader(session.output());
  const unsigned jobs = options.jobs != 0 ? options.jobs : ProcessorCount();
  if (!ChunkLoop(options, environment, jobs, answerer, session).Run()) return kExitFailure;
  session.EndProgress();
  if (session.unusable() > kReportedLines) {
    session.Report(std::to_string(session.unusable()) + " unusable lines in all");
  }
  if (environment.in.bad()) {
    session.Report("read error" + ErrorDetail(environment.input_file));
    return kExitFailure;
  }
  return session.unusable() > 0 ? kExitFailure : kExitSuccess;
}

// Writes `text` to standard output for --help and --version, its lines ended by `line_end`.
int WriteInformation(const Environment& environment, std::string_view text,
                     std::string_view line_end) {
  const std::string lines = WithLineEnds(text, line_end);
  environment.out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  environment.out.flush();
  if (environment.out) return kExitSuccess;
  environment.err << "movaro: write error" << ErrorDetail(environment.output_file) << line_end;
  return kExitFailure;
}

// Returns the text of --version: the tool's version and what the table of the library that
// answers is, as the library file that holds the lookup function says.
std::string VersionText(const Environment& environment) {
  const std::optional<std::string> table =
      text::LoadedTableDescription(reinterpret_cast<const void*>(environment.lookup));
  return "movaro " MOVARO_VERSION "\ntable: " +
         table.value_or("not stated by the library (a build before tables said what they are)") +
         "\n";
}

// Returns how output lines end: CR LF or LF.
std::string_view LineEnd(bool crlf) { return crlf ? "\r\n" : "\n"; }

}  // namespace

int Run(std::span<const char* const> args, const Environment& environment) {
  std::string error;
  const std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    // The message ends its lines as the --crlf or --lf before the error asked, so that a
    // caller that asked for LF never meets a CR.
    environment.err << WithLineEnds(
        "movaro: " + error + "\nTry 'movaro --help' for more information.\n",
        LineEnd(AsksForCrlf(args)));
    return kExitUsage;
  }
  const std::string_view line_end = LineEnd(options->crlf);
  switch (options->action) {
    case Options::Action::kHelp:
      return WriteInformation(environment, kUsage, line_end);
    case Options::Action::kVersion:
      return WriteInformation(environment, VersionText(environment), line_end);
    case Options::Action::kLookUp:
    case Options::Action::kDump:
      break;
  }
  if (environment.output_file != nullptr) {
    environment.output_file->set_charset(options->format == Format::kJson ? Encoding::kUtf8
                                                                          : options->encoding);
  }
  if (environment.input_file != nullptr) {
    // What is typed at a console reaches the lines in the charset that they are read in.
    environment.input_file->set_input_charset(LineCharset(*options));
  }
  try {
    Session session(environment, line_end);
    if (options->action == Options::Action::kDump) {
      text::ResultWriter writer(options->format, options->encoding, options->crlf);
      const bool written =
          DumpTable(environment.lookup, writer, options->header,
                    [&session](std::string_view text) { return session.Write(text, true); });
      return written ? kExitSuccess : kExitFailure;
    }
    Answerer answerer(*options, environment.lookup);
    return options->numbers.empty() ? AnswerLines(*options, environment, answerer, session)
                                    : AnswerArguments(*options, answerer, session);
  } catch (const std::bad_alloc&) {
    environment.err << "movaro: out of memory" << line_end;
  } catch (const std::exception& e) {
    environment.err << "movaro: " << e.what() << line_end;
  }
  return kExitFailure;
}

}  // namespace movaro::tool
