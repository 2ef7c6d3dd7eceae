#ifndef MOVARO_PROGRAMS_MOVARO_ANSWER_MEMO_H_
#define MOVARO_PROGRAMS_MOVARO_ANSWER_MEMO_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/movaro/result_writer.h"
#include "text/encoding.h"

namespace movaro::cli {

// Keeps, for each answer text seen, the output that a ResultWriter makes of its fields. The
// shipped table gives about a thousand different answers, and cutting, converting and
// formatting one costs more than the lookup itself. The memo is emptied when it reaches its
// bound, so that memory stays bounded whatever table the library holds.
class AnswerMemo {
 public:
  // Keeps the output of writer, at most max_entries of them.
  explicit AnswerMemo(const ResultWriter& writer, std::size_t max_entries = 1 << 11);

  // Returns the output for the fields of `answer`, a four-line answer text in GBK, or null
  // when `answer` is not of that form. The fields are shown valid in the writer's text
  // encoding whatever bytes the table holds. The text stays valid until the next call.
  const std::string* Find(std::string_view answer);

 private:
  struct Entry {
    std::string answer;
    std::string output;
  };

  // Returns where the search for `answer` begins in `slots_`: a hash of its length and of
  // three words of it that tell the answers of a table apart (the area code's, the middle's
  // and the card type's end), cheaper than one of every byte.
  std::size_t Home(std::string_view answer) const;

  const ResultWriter& writer_;
  std::size_t max_entries_;
  // From the library's GBK to the writer's text encoding.
  text::Converter converter_;
  std::vector<Entry> entries_;
  // An open-addressed table, at most half full, of 1 + an index into entries_; 0 is free.
  std::vector<std::uint32_t> slots_;
};

}  // namespace movaro::cli

#endif  // MOVARO_PROGRAMS_MOVARO_ANSWER_MEMO_H_
