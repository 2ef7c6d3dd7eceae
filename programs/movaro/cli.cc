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
#include "programs/movaro/result_writer.h"

#ifndef MOVARO_VERSION
#error "MOVARO_VERSION must name the project's version"
#endif

namespace movaro::tool {
namespace {

// Output up to this size is gathered before it is handed to the stream; a chunk's larger
// output goes in one write of its own.
constexpr std::size_t kBlockSize = 1 << 16;
// Unusable lines reported one by one; beyond them only their count is.
constexpr std::uint64_t kReportedLines = 10;
// Chunks in flight for each worker: one being answered, one waiting.
constexpr std::size_t kChunksPerWorker = 2;
// The reads of a run on one thread, which reads, answers and writes each chunk on the same
// core: at 32 KiB, the chunk's input and its output (about six times as large) stay in that
// core's cache from one step to the next. Workers take larger chunks, since each hand-over
// costs the reading thread a wake-up.
constexpr std::size_t kInlineBlockSize = 1 << 15;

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
    output_.reserve(kBlockSize);
  }

  // Returns the output not yet handed to the stream, for appending to.
  std::string& output() { return output_; }

  // Hands the output held to the stream when a block is full, or all of it when `everything`
  // is set; returns false, after saying so, when writing failed.
  bool Write(bool everything) {
    if (output_.size() < kBlockSize && !everything) return true;
    const bool written = Put(output_);
    output_.clear();
    return written && (!everything || Flush());
  }

  // Adds `text` to the output and hands it on as Write does; a text of a block or more goes
  // to the stream as it is, without a copy.
  bool Write(std::string_view text, bool everything) {
    if (output_.size() + text.size() < kBlockSize) {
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
  // Hands `text` to the stream; returns false, after saying so, when writing failed.
  bool Put(std::string_view text) {
    if (text.empty()) return true;
    environment_.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return Check();
  }

  bool Flush() {
    environment_.out.flush();
    return Check();
  }

  bool Check() {
    if (environment_.out) return true;
    if (!failed_) Report("write error" + ErrorDetail(environment_.out));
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

// Reports the unusable lines of `chunk`, answered once, whose first line is line `lines` + 1
// of the input, hands its output on and counts its lines in `lines`; then answers the rest of
// it, if any, with `answerer` and does the same for each answer. Returns false when writing
// failed; rethrows what went wrong in the answering.
bool Emit(Chunk& chunk, Answerer& answerer, std::uint64_t& lines, Session& session,
          bool everything) {
  for (;;) {
    if (chunk.error) std::rethrow_exception(chunk.error);
    for (const auto& [index, problem] : chunk.problems) {
      session.ReportLine(lines + index + 1, problem);
    }
    lines += chunk.lines;
    const bool done = chunk.done();
    if (!session.Write(chunk.output.view(), everything && done)) return false;
    if (done) return true;
    chunk.ClearAnswer();
    chunk.first = false;
    answerer.AnswerChunk(chunk);
  }
}

// Returns the size of the reads that follow `chunk`, answered once, which was read with reads
// of `block_size`: a quarter when its output reached the bound before its end, twice when
// it stayed under a quarter of the bound. Lines of a few bytes are then read in chunks
// small enough to be answered on the workers whole.
std::size_t FitBlockSize(std::size_t block_size, const Chunk& chunk) {
  if (!chunk.done()) return block_size / 4;
  if (chunk.output.view().size() < kChunkOutputLimit / 4) return block_size * 2;
  return block_size;
}

// Returns a chunk with room for the most that one holds. Made on the reading thread before
// the workers start, its memory is mapped then: a mapping made by a worker would hold up the
// page faults of all the others.
std::unique_ptr<Chunk> NewChunk() {
  auto chunk = std::make_unique<Chunk>();
  chunk->text.reserve(2 * kChunkBlockSize);
  chunk->output.Reserve(kChunkOutputRoom);
  return chunk;
}

// Answers standard input in chunks of whole lines, on this thread when `jobs` is 1, otherwise
// on `jobs` workers, and writes the answers in the order of the input as they come back.
// Before the reader waits for more input, all answers so far go out, so that numbers typed at
// a terminal or trickling through a pipe get theirs at once. The workers read the chunks of a
// regular file themselves, which leaves this thread little more than the writing.
bool AnswerChunks(const Options& options, const Environment& environment, unsigned jobs,
                  Answerer& answerer, Session& session) {
  // Chunks answered and written, kept for their memory. They are freed after the workers
  // have stopped: unmapping a block interrupts every core that runs one of them.
  std::vector<std::unique_ptr<Chunk>> spare;
  std::unique_ptr<FileChunker> chunker;
  std::unique_ptr<ChunkPipeline> pipeline;
  // A failed read of the file ends the input there, as a failed read of the stream does: what
  // came before goes out, and AnswerLines tells the failure.
  const auto end_input = [&](const ReadError& failure) {
    dynamic_cast<FileBuffer&>(*environment.in.rdbuf()).RecordReadError(failure);
    environment.in.setstate(std::ios::badbit);
    return session.Write(true);
  };
  if (jobs > 1) {
    // As many as are ever in hand: two for each worker, one being read, one being written.
    while (spare.size() < kChunksPerWorker * jobs + 2) spare.push_back(NewChunk());
    try {
      chunker = FileChunker::For(environment.in, kChunkBlockSize);
    } catch (const ReadError& failure) {
      return end_input(failure);
    }
    pipeline = std::make_unique<ChunkPipeline>(
        jobs, [&] { return std::make_unique<Answerer>(options, environment.lookup); },
        chunker.get());
  }
  std::optional<ChunkReader> reader;
  const auto read_in_stream = [&](bool at_start) {
    reader.emplace(environment.in, LineCharset(options),
                   pipeline == nullptr ? kInlineBlockSize : kChunkBlockSize, at_start);
  };
  if (chunker == nullptr) read_in_stream(true);
  const auto consumed = [&] {
    return (chunker != nullptr ? chunker->consumed() : 0) + (reader ? reader->consumed() : 0);
  };
  const auto fit_block_size = [&](const Chunk& chunk) {
    if (chunk.kind != Chunk::Kind::kLines) return;
    if (reader) {
      reader->set_block_size(FitBlockSize(reader->block_size(), chunk));
    } else {
      chunker->set_block_size(FitBlockSize(chunker->block_size(), chunk));
    }
  };
  std::uint64_t lines = 0;
  const auto take = [&](bool everything) {
    std::unique_ptr<Chunk> chunk = pipeline->Take();
    fit_block_size(*chunk);
    const bool written = Emit(*chunk, answerer, lines, session, everything);
    session.UpdateProgress(consumed(), lines);
    spare.push_back(std::move(chunk));
    return written;
  };
  const auto take_all = [&] {
    while (pipeline != nullptr && pipeline->in_flight() > 0) {
      if (!take(false)) return false;
    }
    return true;
  };
  bool first = true;
  try {
    for (;;) {
      std::unique_ptr<Chunk> chunk;
      if (spare.empty()) {
        chunk = NewChunk();
      } else {
        chunk = std::move(spare.back());
        spare.pop_back();
      }
      bool more;
      if (reader) {
        more = reader->Next(*chunk);
      } else {
        FileChunker::Step step;
        try {
          step = chunker->Next(*chunk);
        } catch (const ReadError&) {
          // The chunks in flight all hold lines before the failure.
          if (!take_all()) return false;
          throw;
        }
        more = step == FileChunker::Step::kChunk;
        if (step == FileChunker::Step::kStream) {
          // A line too long for the chunker: from there on the stream is read here, once no
          // worker reads the file any more.
          if (!take_all()) return false;
          chunker->LeaveDescriptor();
          read_in_stream(false);
          more = reader->Next(*chunk);
        }
      }
      if (!more) break;
      chunk->ClearAnswer();
      chunk->first = first;
      first = false;
      const bool waiting = reader && environment.in.rdbuf()->in_avail() <= 0;
      if (pipeline == nullptr) {
        answerer.AnswerChunk(*chunk);
        fit_block_size(*chunk);
        if (!Emit(*chunk, answerer, lines, session, waiting)) return false;
        session.UpdateProgress(consumed(), lines);
        spare.push_back(std::move(chunk));
        continue;
      }
      pipeline->Submit(std::move(chunk));
      while (pipeline->in_flight() > kChunksPerWorker * jobs ||
             (waiting && pipeline->in_flight() > 0)) {
        if (!take(waiting && pipeline->in_flight() == 1)) return false;
      }
    }
    if (!take_all()) return false;
    if (!reader) chunker->LeaveDescriptor();
  } catch (const ReadError& failure) {
    // Of a worker's chunk (the chunks after it are dropped) or at a cut.
    return end_input(failure);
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
  if (!AnswerChunks(options, environment, jobs, answerer, session)) return kExitFailure;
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

// Writes `text` to standard output for --help and --version, its lines ended by `line_end`.
int WriteInformation(const Environment& environment, std::string_view text,
                     std::string_view line_end) {
  const std::string lines = WithLineEnds(text, line_end);
  environment.out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  environment.out.flush();
  if (environment.out) return kExitSuccess;
  environment.err << "movaro: write error" << ErrorDetail(environment.out) << line_end;
  return kExitFailure;
}

// Returns how output lines end: CR LF or LF.
std::string_view LineEnd(bool crlf) { return crlf ? "\r\n" : "\n"; }

}  // namespace

int Run(std::span<const char* const> args, const Environment& environment) {
  std::string error;
  const std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    // The options are not known, so their line ends are not either: the build's are used.
    environment.err << WithLineEnds(
        "movaro: " + error + "\nTry 'movaro --help' for more information.\n",
        LineEnd(kCrlfByDefault));
    return kExitUsage;
  }
  const std::string_view line_end = LineEnd(options->crlf);
  switch (options->action) {
    case Options::Action::kHelp:
      return WriteInformation(environment, kUsage, line_end);
    case Options::Action::kVersion:
      return WriteInformation(environment, "movaro " MOVARO_VERSION "\n", line_end);
    case Options::Action::kLookUp:
      break;
  }
  if (auto* output = dynamic_cast<FileBuffer*>(environment.out.rdbuf())) {
    output->set_charset(options->format == Format::kJson ? Encoding::kUtf8 : options->encoding);
  }
  try {
    Session session(environment, line_end);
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
