#ifndef MOVARO_PROGRAMS_MOVARO_ANSWERER_H_
#define MOVARO_PROGRAMS_MOVARO_ANSWERER_H_

#include <string>
#include <string_view>

#include "programs/movaro/answer_memo.h"
#include "programs/movaro/line_reader.h"
#include "programs/movaro/lookup_function.h"
#include "programs/movaro/options.h"
#include "programs/movaro/result_writer.h"
#include "text/encoding.h"

namespace movaro::cli {

// Turns numbers as written into their results in the chosen format: normalises each one
// (unless --raw), converts it to GBK, looks it up and formats the answer. One per thread: the
// lookup may run on many threads at once, an Answerer not.
class Answerer {
 public:
  // Answers as `options` ask, looking up with `lookup`.
  Answerer(const Options& options, LookupFunction lookup);

  // Appends the header line that tsv and csv begin with, unless --no-header.
  void AppendHeader(std::string& out) const;

  // Tells whether the next result is the first of the output, which in the text format has no
  // empty line before it.
  void set_first(bool first) { writer_.set_first(first); }

  // Takes `number`, as written, for the lookup; returns why it cannot be looked up, or null.
  // The number is kept as a view: it must outlive the next Answer or AppendUnanswered.
  const char* Prepare(std::string_view number);

  // Looks up the number that Prepare took and appends its result to `out`; returns a message
  // when the library's answer is of an unknown form.
  const char* Answer(std::string& out);

  // Appends the result without an answer that stands for an unusable number to `out`: that
  // of the number that Prepare took, or, when `kept` is false, of no number.
  void AppendUnanswered(bool kept, std::string& out);

  // Answers `line` of the input into `out`, or writes a result without an answer in its
  // place; returns why the line is unusable, or null.
  const char* AnswerLine(const Line& line, std::string& out);

 private:
  bool raw_;
  bool header_;
  LookupFunction lookup_;
  ResultWriter writer_;
  AnswerMemo memo_;
  // The output of the fields of an empty answer.
  std::string no_answer_;
  text::Converter to_gbk_;
  text::Converter show_number_;
  text::Converter show_key_;
  // The number as written, and what goes to the library.
  std::string_view number_;
  std::string key_;
  std::string shown_number_;
  std::string shown_key_;
};

}  // namespace movaro::cli

#endif  // MOVARO_PROGRAMS_MOVARO_ANSWERER_H_
