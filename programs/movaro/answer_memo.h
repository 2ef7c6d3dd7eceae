// The answer memo: each thread's store of the results' fields of the answers that it met.
#ifndef MOVARO_PROGRAMS_MOVARO_ANSWER_MEMO_H_
#define MOVARO_PROGRAMS_MOVARO_ANSWER_MEMO_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "movaro.h"
#include "text/encoding.h"
#include "text/result_writer.h"

namespace movaro::tool {

// The buffer that zhm writes an answer into. Zeroed before each lookup, its bytes as a whole
// tell one answer from another without a search for the answer's end: no table's answer is
// longer than MOVARO_MAX_ANSWER bytes, and the zeros after it stay.
struct AnswerBuffer {
  // Sixteen bytes, which the compiler moves and compares in one vector register where the
  // target has them.
  using Vector = std::uint64_t __attribute__((vector_size(16)));
  static constexpr std::size_t kVectors = (MOVARO_MAX_ANSWER + 1) / sizeof(Vector);
  static_assert(kVectors * sizeof(Vector) == MOVARO_MAX_ANSWER + 1,
                "the buffer is a whole number of vectors");

  // Zeroes the buffer for the next lookup, in a few vector stores: a loop that the compiler
  // sees as a memset becomes a `rep stos`, whose start costs more than the lookup's copy.
  void Clear() {
#pragma GCC unroll 6
    for (Vector& vector : vectors) vector = Vector{};
  }

  // Returns where the lookup writes the answer.
  char* data() { return reinterpret_cast<char*>(vectors.data()); }

  // Returns whether the answer is empty, as it is for a number shorter than a key.
  bool empty() const { return (vectors[0][0] & 0xFF) == 0; }

  // Returns the answer: the bytes up to the first NUL.
  std::string_view answer() const;

  std::array<Vector, kVectors> vectors{};
};

// Keeps, for each answer text seen, the output that a text::ResultWriter makes of its fields. The
// shipped table gives about a thousand different answers, and cutting, converting and
// formatting one costs more than the lookup itself. The memo is emptied when it reaches its
// bound, so that memory stays bounded whatever table the library holds.
class AnswerMemo {
 public:
  // The size of the vectors in which the outputs that Find returns may be copied.
  static constexpr std::size_t kVectorSize = 16;
  // The least that copy_size() returns: most outputs of tsv and csv fit, and copying them
  // then takes four moves known when compiling.
  static constexpr std::size_t kLeastCopySize = 4 * kVectorSize;
  // The longest output for which the records are laid out again in place; text and json
  // answers of the shipped tables take about half.
  static constexpr std::size_t kRoomyCopySize = 16 * kVectorSize;

  // Keeps the output of writer, at most max_entries of them.
  explicit AnswerMemo(const text::ResultWriter& writer, std::size_t max_entries = 1 << 11);

  // Returns how many bytes from the start of each output that Find returns may be read: a
  // whole number of vectors, the same for every output, so that copying one takes as many
  // moves whichever answer comes, and no branch guesses wrong.
  std::size_t copy_size() const { return copy_size_; }

  // Returns the output for the fields of the answer in `buffer`, a four-line answer text in
  // GBK, or nothing when it is not of that form. The fields are shown valid in the writer's
  // text encoding whatever bytes the table holds. The text stays valid until the next call.
  std::optional<std::string_view> Find(const AnswerBuffer& buffer) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = Home(buffer);; at = (at + 1) & mask) {
      const Slot slot = slots_[at];
      if (slot.entry == 0) return Add(buffer, at);
      const AnswerBuffer::Vector* record = Record(slot.entry - 1);
      if (Same(record, buffer)) {
        return std::string_view(reinterpret_cast<const char*>(record + AnswerBuffer::kVectors),
                                slot.size);
      }
    }
  }

 private:
  struct Slot {
    // 1 + the index of the entry; 0 when the slot is free.
    std::uint32_t entry;
    // The size of the entry's output.
    std::uint32_t size;
  };

  // Returns the record of entry `index`: the answer buffer, then the output followed by zeros
  // up to copy_size_ bytes, side by side, so that the output is in the cache lines after
  // those that the comparison has brought in.
  const AnswerBuffer::Vector* Record(std::size_t index) const {
    return records_.data() + index * stride_;
  }

  // Returns where the search for the answer in `buffer` begins in `slots_`: a hash of four
  // words of it that tell the answers of a table apart (the area code's, and three that fall
  // on the province, the city and the card type), cheaper than one of every byte.
  std::size_t Home(const AnswerBuffer& buffer) const {
    const auto& b = buffer.vectors;
    std::uint64_t hash = (b[0][1] * 0x9E3779B97F4A7C15u) ^ (b[2][0] * 0xC2B2AE3D27D4EB4Fu) ^
                         (b[3][0] * 0x165667B19E3779F9u) ^ (b[4][0] * 0xBF58476D1CE4E5B9u);
    hash ^= hash >> 29;
    return static_cast<std::size_t>(hash * 0x94D049BB133111EBu >> 40) & (slots_.size() - 1);
  }

  // Returns whether the buffer at the start of `record` holds the bytes of `buffer`: a few
  // vector compares, without branches.
  static bool Same(const AnswerBuffer::Vector* record, const AnswerBuffer& buffer) {
    AnswerBuffer::Vector differ = record[0] ^ buffer.vectors[0];
#pragma GCC unroll 6
    for (std::size_t i = 1; i < AnswerBuffer::kVectors; ++i)
      differ |= record[i] ^ buffer.vectors[i];
    return (differ[0] | differ[1]) == 0;
  }

  // Formats the answer in `buffer`, not yet held, and keeps it in `slot`, the free slot where
  // its search ended; returns it as Find does.
  std::optional<std::string_view> Add(const AnswerBuffer& buffer, std::size_t slot);

  const text::ResultWriter& writer_;
  std::size_t max_entries_;
  // From the library's GBK to the writer's text encoding.
  text::Converter converter_;
  // The records of the entries, each of stride_ vectors.
  std::vector<AnswerBuffer::Vector> records_;
  std::size_t entries_ = 0;
  std::size_t copy_size_ = kLeastCopySize;
  std::size_t stride_ = AnswerBuffer::kVectors + kLeastCopySize / kVectorSize;
  // An open-addressed table of the entries, at most a quarter full: a search that meets
  // another entry first costs a branch that guesses wrong.
  std::vector<Slot> slots_;
};

}  // namespace movaro::tool

#endif  // MOVARO_PROGRAMS_MOVARO_ANSWER_MEMO_H_
