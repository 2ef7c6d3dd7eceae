// The answers of a batch of numbers, found without Python, so that a batch runs while other
// threads hold the interpreter: each row's key, each distinct key's answer, each distinct
// answer once.
#ifndef MOVARO_PYTHON_NATIVE_BATCH_H_
#define MOVARO_PYTHON_NATIVE_BATCH_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "python/native/key_maker.h"
#include "text/phone_number.h"

namespace movaro::python {

// The library's zhm, as the package binds it.
using LookupFunction = void (*)(const char* number, char* buffer);

// A batch of rows, each a number or nothing, answered in one go. Not for concurrent use; any
// number of batches may answer at once.
class Batch {
 public:
  // A distinct key of the batch and its answer's index in answers(), or -1 when the key is
  // too short to look up.
  struct Entry {
    PackedKey key;
    std::int32_t answer;
  };

  // The row of a number that cannot be looked up, or of a missing value, in row_entries().
  static constexpr std::int32_t kNoEntry = -1;

  // A batch that answers through `lookup`, with room for `rows` rows.
  Batch(LookupFunction lookup, std::size_t rows);

  // Adds the row of `number` (UTF-8), which is copied.
  void AddNumber(std::string_view number) {
    if (text::IsBareMobileNumber(number)) {
      rows_.push_back(PackKey(number));
    } else {
      rows_.push_back(kPendingRow | pending_.size());
      pending_.emplace_back(arena_.size(), number.size());
      arena_.append(number);
    }
  }

  // Adds a row without a number: a missing value, or one that cannot be looked up.
  void AddNothing() { rows_.push_back(kNothingRow); }

  // Answers every row. Throws std::runtime_error when the library gives an answer of unknown
  // form.
  void Answer();

  // The entry of each row, in order, or kNoEntry; filled by Answer.
  const std::vector<std::int32_t>& row_entries() const { return row_entries_; }
  // The distinct keys in the order the rows first name them.
  const std::vector<Entry>& entries() const { return entries_; }
  // The distinct answers, GBK texts as the library wrote them.
  const std::vector<std::string>& answers() const { return answers_; }

 private:
  // Returns the entry of `key`, looking it up when the batch has not met it yet.
  std::int32_t EntryOf(PackedKey key);

  // Words no key has (KeySize of a key is at most MOVARO_KEY_LENGTH): a row without a number,
  // and in the low bits the index in pending_ of a number not yet keyed.
  static constexpr PackedKey kNothingRow = PackedKey{0xFF} << 56;
  static constexpr PackedKey kPendingRow = PackedKey{0xFE} << 56;

  LookupFunction lookup_;
  // Each row's key, or one of the two words above.
  std::vector<PackedKey> rows_;
  // The numbers that are not bare, as offset and size in arena_.
  std::vector<std::pair<std::size_t, std::size_t>> pending_;
  std::string arena_;
  std::vector<std::int32_t> row_entries_;
  std::vector<Entry> entries_;
  std::unordered_map<PackedKey, std::int32_t> entry_of_key_;
  std::vector<std::string> answers_;
  std::unordered_map<std::string, std::int32_t> answer_of_text_;
};

}  // namespace movaro::python

#endif  // MOVARO_PYTHON_NATIVE_BATCH_H_
