#include "programs/movaro/answer_memo.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "text/answer.h"

namespace movaro::tool {

std::string_view AnswerBuffer::answer() const {
  const auto* bytes = reinterpret_cast<const char*>(vectors.data());
  return {bytes, strnlen(bytes, sizeof vectors)};
}

AnswerMemo::AnswerMemo(const text::ResultWriter& writer, std::size_t max_entries)
    : writer_(writer),
      max_entries_(max_entries),
      converter_(text::Charset::kGbk, writer.text_encoding(),
                 text::Replacement::kReplacementCharacter),
      slots_(std::bit_ceil(4 * std::max<std::size_t>(max_entries, 1))) {
  // Room for every entry at once, with outputs of up to kRoomyCopySize bytes: growing by
  // copies would hand large allocations back to the allocator, and with many threads each of them
  // unmapped costs every core a TLB flush. Pages not written to cost no memory.
  records_.reserve(max_entries_ * (AnswerBuffer::kVectors + kRoomyCopySize / kVectorSize));
}

std::optional<std::string_view> AnswerMemo::Add(const AnswerBuffer& buffer, std::size_t slot) {
  std::optional<text::AnswerFields> fields = text::CutAnswer(buffer.answer());
  if (!fields) return std::nullopt;
  std::array<std::string, 4> converted;
  for (std::size_t i = 0; i < converted.size(); ++i) {
    converter_.Append((*fields)[i], converted[i]);
    (*fields)[i] = converted[i];
  }
  std::string output;
  writer_.AppendFields(&*fields, output);
  if (entries_ >= max_entries_) {
    entries_ = 0;
    records_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
    slot = Home(buffer);
  }
  if (output.size() > copy_size_) {
    // A few times a run at most, since the outputs of a table differ little in size: the
    // records are laid out again with room for the longer output.
    const std::size_t copy_size = (output.size() + kVectorSize - 1) / kVectorSize * kVectorSize;
    const std::size_t stride = AnswerBuffer::kVectors + copy_size / kVectorSize;
    if (max_entries_ * stride <= records_.capacity()) {
      // In place, from the last record to the first, each of which moves up.
      records_.resize(entries_ * stride);
      for (std::size_t i = entries_; i-- > 0;) {
        const auto from = records_.begin() + static_cast<std::ptrdiff_t>(i * stride_);
        const auto to = records_.begin() + static_cast<std::ptrdiff_t>(i * stride);
        std::copy_backward(from, from + static_cast<std::ptrdiff_t>(stride_),
                           to + static_cast<std::ptrdiff_t>(stride_));
        std::fill(to + static_cast<std::ptrdiff_t>(stride_),
                  to + static_cast<std::ptrdiff_t>(stride), AnswerBuffer::Vector{});
      }
    } else {
      std::vector<AnswerBuffer::Vector> records;
      records.reserve(max_entries_ * stride);
      records.resize(entries_ * stride, AnswerBuffer::Vector{});
      for (std::size_t i = 0; i < entries_; ++i) {
        std::copy_n(Record(i), stride_, records.begin() + static_cast<std::ptrdiff_t>(i * stride));
      }
      records_ = std::move(records);
    }
    copy_size_ = copy_size;
    stride_ = stride;
  }
  records_.resize(records_.size() + stride_, AnswerBuffer::Vector{});
  AnswerBuffer::Vector* record = records_.data() + entries_ * stride_;
  std::copy(buffer.vectors.begin(), buffer.vectors.end(), record);
  char* text = reinterpret_cast<char*>(record + AnswerBuffer::kVectors);
  output.copy(text, output.size());
  slots_[slot] = {static_cast<std::uint32_t>(++entries_),
                  static_cast<std::uint32_t>(output.size())};
  return std::string_view(text, output.size());
}

}  // namespace movaro::tool
