// The fields of the library's answers in an output's encoding, each converted once: a table
// holds a few thousand distinct values, which a batch or a walk of the table meets again and
// again.
#ifndef MOVARO_TEXT_FIELD_MEMO_H_
#define MOVARO_TEXT_FIELD_MEMO_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/encoding.h"

namespace movaro::text {

// Converts GBK fields into one encoding and keeps each conversion, so that its memory is
// bounded by the distinct fields of the table. Not for concurrent use: keep one a thread.
class FieldMemo {
 public:
  // Converts into `to`, a byte that begins no GBK character as U+FFFD, as the tool writes
  // answers.
  explicit FieldMemo(Charset to);

  // Returns the GBK field `gbk` in the memo's encoding, kept by the memo: the view stays valid
  // as long as the memo, whatever becomes of `gbk`.
  std::string_view Convert(std::string_view gbk);

 private:
  // Hashes std::string and std::string_view alike, so that a view finds a kept field.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };

  Converter converter_;
  // Nodes never move, so the views handed out stay valid.
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> converted_;
};

}  // namespace movaro::text

#endif  // MOVARO_TEXT_FIELD_MEMO_H_
