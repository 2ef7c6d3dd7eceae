#include "programs/movaro/answerer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "movaro.h"
#include "text/number_key.h"
#include "text/phone_number.h"

namespace movaro::tool {
namespace {

using text::kLongerThanMax;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

text::Charset LineCharset(const Options& options) {
  // JSON output is UTF-8 whatever encoding was chosen, so raw lines are then read as UTF-8 too.
  if (!options.raw) return text::Charset::kUtf8;
  return options.format == Format::kJson ? text::Charset::kUtf8 : options.encoding;
}

Answerer::Answerer(const Options& options, LookupFunction lookup)
    : header_(options.header),
      lookup_(lookup),
      writer_(options.format, options.encoding, options.crlf),
      memo_(writer_),
      to_gbk_(text::Charset::kUtf8, text::Charset::kGbk, text::Replacement::kFail),
      // A raw line is bytes of no known encoding; it is shown as far as it is valid in the
      // output's.
      show_number_(LineCharset(options), writer_.text_encoding(),
                   text::Replacement::kReplacementCharacter),
      show_key_(text::Charset::kGbk, writer_.text_encoding(),
                text::Replacement::kReplacementCharacter),
      raw_(options.raw) {
  writer_.AppendFields(nullptr, no_answer_);
}

void Answerer::AppendHeader(std::string& out) const {
  if (header_) writer_.AppendHeader(out);
}

const char* Answerer::Check(std::string_view number, std::string& key) const {
  if (const char* problem = text::NumberBytesProblem(number)) return problem;
  if (raw_) {
    key.assign(number);
    return nullptr;
  }
  return text::DescribeKeyProblem(text::MakeNumberKey(number, to_gbk_, key));
}

const char* Answerer::Answer(std::string_view number, const std::string& key, std::string& out) {
  answer_.Clear();
  lookup_(key.c_str(), answer_.data());
  const std::optional<std::string_view> rest =
      answer_.empty() ? std::string_view(no_answer_) : memo_.Find(answer_);
  if (!rest) {
    AppendUnanswered(number, out);
    return "the library gave an answer of unknown form";
  }
  std::string_view prefix;
  if (!answer_.empty()) {
    prefix =
        text::Converted(show_key_, std::string_view(key).substr(0, MOVARO_KEY_LENGTH), shown_key_);
  }
  writer_.AppendStart(text::Converted(show_number_, number, shown_number_), prefix, out);
  out += *rest;
  return nullptr;
}

inline bool Answerer::WriteBare(const char* number, const AnswerBuffer& answer, OutputBuffer& out) {
  if (answer.empty()) return false;
  const std::optional<std::string_view> rest = memo_.Find(answer);
  if (!rest) return false;
  const std::size_t copy_size = memo_.copy_size();
  char* to = out.Reserve(text::ResultWriter::kBareStartRoom + copy_size);
  to = writer_.WriteBareStart(number, to);
  // Whole vectors, the last ones past the end: the room and the memo allow it, and the next row
  // writes over what lies past the end.
  std::memcpy(to, rest->data(), AnswerMemo::kLeastCopySize);
  for (std::size_t i = AnswerMemo::kLeastCopySize; i < copy_size; i += AnswerMemo::kVectorSize) {
    std::memcpy(to + i, rest->data() + i, AnswerMemo::kVectorSize);
  }
  out.Commit(to + rest->size());
  return true;
}

void Answerer::AppendUnanswered(std::string_view number, std::string& out) {
  writer_.AppendStart(text::Converted(show_number_, number, shown_number_), "", out);
  out += no_answer_;
}

void Answerer::AppendLongLinePiece(std::string_view piece, std::string& out) {
  writer_.AppendNumberPiece(text::Converted(show_number_, piece, shown_number_), out);
}

const char* Answerer::AnswerLine(std::string_view line, std::string& out) {
  if (line.size() > kMaxNumberLength) {
    // Shown in full, in the same form as a line too long to hold.
    writer_.AppendNumberStart(out);
    AppendLongLinePiece(line, out);
    writer_.AppendNumberEnd(out);
    out += no_answer_;
    return kLongerThanMax;
  }
  const char* problem = Check(line, key_);
  if (problem == nullptr) return Answer(line, key_, out);
  AppendUnanswered(line, out);
  return problem;
}

void Answerer::AnswerChunk(Chunk& chunk) {
  try {
    OutputBuffer& out = chunk.output;
    out.Reserve(kChunkOutputRoom);
    scratch_.clear();
    // A piece of a long line is taken whole in one call, while AnswerLines advances this count
    // itself for whole lines.
    if (chunk.kind != Chunk::Kind::kLines) chunk.answered = chunk.text.size();
    switch (chunk.kind) {
      case Chunk::Kind::kLongLineStart:
        writer_.set_first(chunk.first);
        writer_.AppendNumberStart(scratch_);
        AppendLongLinePiece(chunk.text, scratch_);
        out.Append(scratch_);
        return;
      case Chunk::Kind::kLongLinePart:
        AppendLongLinePiece(chunk.text, scratch_);
        out.Append(scratch_);
        return;
      case Chunk::Kind::kLongLineEnd:
        AppendLongLinePiece(chunk.text, scratch_);
        writer_.AppendNumberEnd(scratch_);
        scratch_ += no_answer_;
        out.Append(scratch_);
        // The row is counted and reported only with its last piece, so earlier pieces leave
        // `lines` at 0 and this one has index 0.
        chunk.problems.emplace_back(0, kLongerThanMax);
        chunk.lines = 1;
        return;
      case Chunk::Kind::kLines:
        break;
    }
    writer_.set_first(chunk.first);
    AnswerLines(chunk);
  } catch (...) {
    // Kept for whoever takes the chunk, since an exception leaving a worker thread would end the
    // program.
    chunk.error = std::current_exception();
  }
}

void Answerer::AnswerLines(Chunk& chunk) {
  const char* const start = chunk.text.data();
  const char* const end = start + chunk.text.size();
  const char* at = start + chunk.answered;
  std::size_t batched = 0;
  while (at != end) {
    // Rows of a waiting batch are not in the output yet, so its size is tested only when none
    // waits. Stopping here leaves `at` on the start of a line, where the next call resumes.
    if (batched == 0 && chunk.output.view().size() >= kChunkOutputLimit) break;
    const char* line_end = at + text::kBareMobileLength;
    // The strict comparison guarantees a byte to read after the digits. A last line of exactly 11
    // digits without a line end fails it and goes the general way.
    if (end - at > static_cast<std::ptrdiff_t>(text::kBareMobileLength) && IsLineEnd(*line_end) &&
        text::IsBareMobileNumber(std::string_view(at, text::kBareMobileLength))) {
      batch_[batched++] = at;
      if (batched == kBatch) {
        // The current line is in the batch but not yet counted: with 16 batched and `lines` at 20,
        // the first is 20 - 15 = 5.
        AnswerBatch(batched, chunk.lines - (batched - 1), chunk);
        batched = 0;
      }
    } else {
      // Waiting lines are written before this one to keep the input's order. This line is not
      // among them: with `lines` at 7 and 3 batched, they are 4, 5 and 6.
      if (batched > 0) AnswerBatch(batched, chunk.lines - batched, chunk);
      batched = 0;
      line_end = std::find_if(at, end, IsLineEnd);
      AnswerOther(std::string_view(at, static_cast<std::size_t>(line_end - at)), chunk.lines,
                  chunk);
    }
    ++chunk.lines;
    at = line_end;
    if (at != end) {
      // A chunk never ends between the CR and the LF of a line end.
      ++at;
      if (at[-1] == '\r' && at != end && *at == '\n') ++at;
    }
  }
  // Here the batched lines are all counted already, so the first is again `lines` less their
  // number.
  if (batched > 0) AnswerBatch(batched, chunk.lines - batched, chunk);
  chunk.answered = static_cast<std::size_t>(at - start);
}

void Answerer::AnswerBatch(std::size_t batched, std::uint64_t first_line, Chunk& chunk) {
  char key[text::kBareMobileLength + 1];
  key[text::kBareMobileLength] = '\0';
  for (std::size_t i = 0; i < batched; ++i) {
    // The digits in the chunk's text are followed by a line end, not a NUL, so each number is
    // copied into a terminated key.
    std::memcpy(key, batch_[i], text::kBareMobileLength);
    batch_answers_[i].Clear();
    lookup_(key, batch_answers_[i].data());
  }
  for (std::size_t i = 0; i < batched; ++i) {
    if (!WriteBare(batch_[i], batch_answers_[i], chunk.output)) {
      // This looks the number up again, into `answer_`, so the batch's remaining answers stay
      // untouched.
      AnswerOther(std::string_view(batch_[i], text::kBareMobileLength), first_line + i, chunk);
    }
  }
}

void Answerer::AnswerOther(std::string_view line, std::uint64_t index, Chunk& chunk) {
  scratch_.clear();
  const char* problem = AnswerLine(line, scratch_);
  chunk.output.Append(scratch_);
  // A line with a problem still has its row in the output. The messages are static strings, so the
  // chunk can keep bare pointers to them.
  if (problem != nullptr) chunk.problems.emplace_back(index, problem);
}

}  // namespace movaro::tool
