// Turns numbers as written into their results: the check, the lookup and the formatting of
// one number, of the lines of a chunk, and of the pieces of a long line.
#ifndef MOVARO_PROGRAMS_MOVARO_ANSWERER_H_
#define MOVARO_PROGRAMS_MOVARO_ANSWERER_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "programs/movaro/answer_memo.h"
#include "programs/movaro/chunk.h"
#include "programs/movaro/lookup_function.h"
#include "programs/movaro/options.h"
#include "programs/movaro/output_buffer.h"
#include "text/encoding.h"
#include "text/result_writer.h"

namespace movaro::tool {

// Returns the charset in which the tool shows the bytes of a line as written: UTF-8, or with
// --raw the output's text encoding.
text::Charset LineCharset(const Options& options);

// Turns numbers as written into their results in the chosen format: normalises each one
// (unless --raw), converts it to GBK, looks it up and formats the answer. One per thread: the
// lookup may run on many threads at once, an Answerer not.
class Answerer {
 public:
  // Answers as `options` ask, looking up with `lookup`.
  Answerer(const Options& options, LookupFunction lookup);

  // Appends the header line that tsv and csv begin with, unless --no-header.
  void AppendHeader(std::string& out) const;

  // Returns why `number`, as written, cannot be looked up, or null; when it can, sets `key` to
  // what goes to the library for it.
  const char* Check(std::string_view number, std::string& key) const;

  // Looks up `key`, which Check made of `number`, and appends the result of `number` to `out`;
  // returns a message when the library's answer is of an unknown form.
  const char* Answer(std::string_view number, const std::string& key, std::string& out);

  // Answers the lines of `chunk` not yet answered, or its piece of a long line, into the
  // chunk's results, which must be empty; stops once the output has reached kChunkOutputLimit
  // bytes, at most a batch of lines later, and counts what was answered in the chunk. Unusable
  // lines get a result without an answer; what goes wrong otherwise is kept in the chunk's
  // error.
  void AnswerChunk(Chunk& chunk);

 private:
  // Answers `line` of the input into `out`, or writes a result without an answer in its
  // place; returns why the line is unusable, or null.
  const char* AnswerLine(std::string_view line, std::string& out);
  // Answers the lines of `chunk` from where the answers so far ended, as AnswerChunk does.
  void AnswerLines(Chunk& chunk);
  // Looks up the `batched` bare lines whose numbers are in `batch_`, then answers them in
  // order into `chunk`; the first of them is line `first_line` of the chunk.
  void AnswerBatch(std::size_t batched, std::uint64_t first_line, Chunk& chunk);
  // Writes the result of the 11 ASCII digits at `number`, the first 1, with the answer that
  // the lookup left in `answer`, straight into `out`, from the output kept for the answer.
  // Returns false, having written nothing, when the answer is empty or of an unknown form,
  // which the general way tells.
  bool WriteBare(const char* number, const AnswerBuffer& answer, OutputBuffer& out);
  // Answers `line` of the input, the chunk's line `index`, the general way, through a text of
  // its own, into `chunk`.
  void AnswerOther(std::string_view line, std::uint64_t index, Chunk& chunk);

  // Appends the result without an answer of `number`.
  void AppendUnanswered(std::string_view number, std::string& out);
  // Appends `piece` of a line too long to look up to its number column.
  void AppendLongLinePiece(std::string_view piece, std::string& out);

  bool header_;
  LookupFunction lookup_;
  text::ResultWriter writer_;
  AnswerMemo memo_;
  // The output of the fields of an empty answer.
  std::string no_answer_;
  text::Converter to_gbk_;
  text::Converter show_number_;
  text::Converter show_key_;
  bool raw_;
  // The key of a line that goes the general way, and the texts shown of a number and a key.
  std::string key_;
  std::string shown_number_;
  std::string shown_key_;
  // What the lookup of a key that Answer is given writes.
  AnswerBuffer answer_;
  // Bare lines are looked up this many at a time before their answers are read, so that the
  // lookups' stores have long reached the cache when the memo reads them back, and the memo's
  // cache misses for one line overlap those of the next.
  static constexpr std::size_t kBatch = 16;
  std::array<const char*, kBatch> batch_;
  std::array<AnswerBuffer, kBatch> batch_answers_;
  // The output of a line that goes the general way.
  std::string scratch_;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_ANSWERER_H_
