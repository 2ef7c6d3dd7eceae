#include "python/native/batch.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "text/answer.h"

namespace movaro::python {

Batch::Batch(LookupFunction lookup, std::size_t rows) : lookup_(lookup) { rows_.reserve(rows); }

void Batch::Answer() {
  KeyMaker key_maker;
  row_entries_.resize(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    PackedKey key = rows_[i];
    if (key == kNothingRow) {
      row_entries_[i] = kNoEntry;
      continue;
    }
    if ((key & kPendingRow) == kPendingRow) {
      const auto [offset, size] = pending_[key & ~kPendingRow];
      const std::optional<PackedKey> made =
          key_maker.Make(std::string_view(arena_).substr(offset, size));
      if (!made) {
        row_entries_[i] = kNoEntry;
        continue;
      }
      key = *made;
    }
    row_entries_[i] = EntryOf(key);
  }
}

std::int32_t Batch::EntryOf(PackedKey key) {
  const auto [found, inserted] =
      entry_of_key_.try_emplace(key, static_cast<std::int32_t>(entries_.size()));
  if (!inserted) return found->second;
  std::int32_t answer = -1;
  if (KeySize(key) == MOVARO_KEY_LENGTH) {
    const KeyText number = UnpackKey(key);
    char buffer[MOVARO_MAX_ANSWER + 1] = {};
    lookup_(number.bytes, buffer);
    const std::string_view text(buffer, std::strlen(buffer));
    if (!text::CutAnswer(text)) {
      throw std::runtime_error("movaro: the library gave an answer of unknown form");
    }
    const auto [known, added] =
        answer_of_text_.try_emplace(std::string(text), static_cast<std::int32_t>(answers_.size()));
    if (added) answers_.emplace_back(text);
    answer = known->second;
  }
  entries_.push_back({key, answer});
  return found->second;
}

}  // namespace movaro::python
