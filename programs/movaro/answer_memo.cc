#include "programs/movaro/answer_memo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>

#include "text/answer.h"

namespace movaro::cli {
namespace {

std::uint64_t Word(std::string_view text, std::size_t at) {
  std::uint64_t word;
  std::memcpy(&word, text.data() + at, sizeof word);
  return word;
}

}  // namespace

AnswerMemo::AnswerMemo(const ResultWriter& writer, std::size_t max_entries)
    : writer_(writer),
      max_entries_(max_entries),
      converter_(text::Charset::kGbk, writer.text_encoding(),
                 text::Replacement::kReplacementCharacter),
      slots_(std::bit_ceil(2 * std::max<std::size_t>(max_entries, 1))) {
  entries_.reserve(max_entries_);
}

std::size_t AnswerMemo::Home(std::string_view answer) const {
  std::uint64_t hash;
  if (answer.size() >= 2 * sizeof(std::uint64_t) + 2) {
    // The area code follows the first 10-byte label; the last CR LF ends the card type.
    hash = (Word(answer, 10) * 0x9E3779B97F4A7C15u) ^
           (Word(answer, answer.size() - 10) * 0xC2B2AE3D27D4EB4Fu) ^
           (Word(answer, answer.size() / 2) * 0x165667B19E3779F9u) ^ answer.size();
  } else {
    hash = std::hash<std::string_view>()(answer);
  }
  hash ^= hash >> 29;
  return static_cast<std::size_t>(hash * 0xBF58476D1CE4E5B9u >> 32) & (slots_.size() - 1);
}

const std::string* AnswerMemo::Find(std::string_view answer) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = Home(answer);
  for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const Entry& entry = entries_[slots_[slot] - 1];
    if (entry.answer == answer) return &entry.output;
  }
  std::optional<text::AnswerFields> fields = text::CutAnswer(answer);
  if (!fields) return nullptr;
  std::array<std::string, 4> converted;
  for (std::size_t i = 0; i < converted.size(); ++i) {
    converter_.Append((*fields)[i], converted[i]);
    (*fields)[i] = converted[i];
  }
  std::string output;
  writer_.AppendFields(&*fields, output);
  if (entries_.size() >= max_entries_) {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
    slot = Home(answer);
  }
  entries_.push_back({std::string(answer), std::move(output)});
  slots_[slot] = static_cast<std::uint32_t>(entries_.size());
  return &entries_.back().output;
}

}  // namespace movaro::cli
