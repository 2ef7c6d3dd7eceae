// The answers of a batch of numbers, found without Python, so that a batch runs while other
// threads hold the interpreter: each row's key, each distinct key's answer, each distinct
// answer once.
#ifndef MOVARO_PYTHON_NATIVE_BATCH_H_
#define MOVARO_PYTHON_NATIVE_BATCH_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "python/native/index_table.h"
#include "python/native/key_maker.h"
#include "text/phone_number.h"

namespace movaro::python {

// The library's zhm, as the package binds it.
using LookupFunction = void (*)(const char* number, char* buffer);

// A batch of rows, each a number or nothing, answered in one go. Not for concurrent use; any
// number of batches may answer at once, one a thread. A thread keeps the buffers of its batches
// for its next one, about 24 bytes a row of its largest: a batch whose buffers the allocator
// maps anew takes page faults, which threads take one at a time.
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

  // A batch that answers through `lookup`, with room for `rows` rows. Throws
  // std::logic_error when the thread has a batch already.
  Batch(LookupFunction lookup, std::size_t rows);
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  ~Batch();

  // Adds the row of `number` (UTF-8), which is copied.
  void AddNumber(std::string_view number) { work_.rows.push_back(RowOf(number)); }

  // Makes row `row`, which AddNothing added and Answer has not answered yet, the row of
  // `number` (UTF-8), which is copied.
  void SetNumber(std::size_t row, std::string_view number) { work_.rows[row] = RowOf(number); }

  // Adds a row without a number: a missing value, or one that cannot be looked up.
  void AddNothing() { work_.rows.push_back(kNothingRow); }

  // Answers the rows added since it last ran. Throws std::runtime_error when the library
  // gives an answer of unknown form.
  void Answer();

  // Fills row_answers() from what Answer found.
  void FindRowAnswers();

  // The entry of each row, in order, or kNoEntry; filled by Answer.
  const std::vector<std::int32_t>& row_entries() const { return work_.row_entries; }
  // The index in answers() of each row's answer, in order, or -1 for a row without one (no
  // entry, or a key too short to look up); filled by FindRowAnswers.
  const std::vector<std::int32_t>& row_answers() const { return work_.row_answers; }
  // The distinct keys in the order the rows first name them.
  const std::vector<Entry>& entries() const { return work_.entries; }
  // The distinct answers, GBK texts as the library wrote them.
  const std::vector<std::string>& answers() const { return answers_; }

 private:
  // Returns the row word of `number`: its key when it is bare, else a pending number.
  PackedKey RowOf(std::string_view number) {
    if (text::IsBareMobileNumber(number)) return PackKey(number);
    const PackedKey row = kPendingRow | work_.pending.size();
    work_.pending.emplace_back(work_.arena.size(), number.size());
    work_.arena.append(number);
    return row;
  }

  // Returns the entry of `key`, looking it up when the batch has not met it yet.
  std::int32_t EntryOf(PackedKey key);

  // Words no key has (KeySize of a key is at most MOVARO_KEY_LENGTH): a row without a number,
  // and in the low bits the index in pending of a number not yet keyed.
  static constexpr PackedKey kNothingRow = PackedKey{0xFF} << 56;
  static constexpr PackedKey kPendingRow = PackedKey{0xFE} << 56;

  // What a batch holds for each row and each key, kept by its thread for the next batch.
  struct Workspace {
    // Each row's key, or one of the two words above.
    std::vector<PackedKey> rows;
    // The numbers that are not bare, as offset and size in arena.
    std::vector<std::pair<std::size_t, std::size_t>> pending;
    std::string arena;
    // How many rows Answer has answered.
    std::size_t answered = 0;
    std::vector<std::int32_t> row_entries;
    std::vector<std::int32_t> row_answers;
    std::vector<Entry> entries;
    // The entries by key, the word of each key its hash.
    IndexTable entry_of_key;
    bool in_use = false;
  };
  static Workspace& ThreadWorkspace();

  LookupFunction lookup_;
  Workspace& work_;
  std::vector<std::string> answers_;
  IndexTable answer_of_text_;
};

}  // namespace movaro::python

#endif  // MOVARO_PYTHON_NATIVE_BATCH_H_
