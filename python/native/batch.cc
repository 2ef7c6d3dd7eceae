#include "python/native/batch.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include "text/answer.h"

namespace movaro::python {

// The distinct keys of a batch are its rows at most, and for a table of 216,668 prefixes
// seldom more than 2^18.
Batch::Batch(LookupFunction lookup, std::size_t rows)
    : lookup_(lookup), work_(ThreadWorkspace()), answer_of_text_(1024) {
  if (work_.in_use) throw std::logic_error("movaro: a thread answers one batch at a time");
  work_.in_use = true;
  work_.rows.clear();
  work_.rows.reserve(rows);
  work_.pending.clear();
  work_.arena.clear();
  work_.answered = 0;
  work_.row_entries.clear();
  work_.entries.clear();
  work_.entry_of_key.Reset(std::min<std::size_t>(rows, std::size_t{1} << 18));
}

Batch::~Batch() { work_.in_use = false; }

Batch::Workspace& Batch::ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

void Batch::Answer() {
  KeyMaker key_maker;
  const std::vector<PackedKey>& rows = work_.rows;
  std::vector<std::int32_t>& row_entries = work_.row_entries;
  row_entries.resize(rows.size());
  for (std::size_t i = work_.answered; i < rows.size(); ++i) {
    PackedKey key = rows[i];
    if (key == kNothingRow) {
      row_entries[i] = kNoEntry;
      continue;
    }
    if ((key & kPendingRow) == kPendingRow) {
      const auto [offset, size] = work_.pending[key & ~kPendingRow];
      const std::optional<PackedKey> made =
          key_maker.Make(std::string_view(work_.arena).substr(offset, size));
      if (!made) {
        row_entries[i] = kNoEntry;
        continue;
      }
      key = *made;
    }
    row_entries[i] = EntryOf(key);
  }
  work_.answered = rows.size();
}

void Batch::FindRowAnswers() {
  std::vector<std::int32_t>& row_answers = work_.row_answers;
  row_answers.resize(work_.row_entries.size());
  for (std::size_t i = 0; i < row_answers.size(); ++i) {
    const std::int32_t entry = work_.row_entries[i];
    row_answers[i] = entry == kNoEntry ? -1 : work_.entries[entry].answer;
  }
}

std::int32_t Batch::EntryOf(PackedKey key) {
  const std::int32_t known = work_.entry_of_key.Find(key, [](std::int32_t) { return true; });
  if (known >= 0) return known;
  const auto entry = static_cast<std::int32_t>(work_.entries.size());
  work_.entry_of_key.Insert(key, entry);
  std::int32_t answer = -1;
  if (KeySize(key) == MOVARO_KEY_LENGTH) {
    const KeyText number = UnpackKey(key);
    char buffer[MOVARO_MAX_ANSWER + 1] = {};
    lookup_(number.bytes, buffer);
    const std::string_view text(buffer, std::strlen(buffer));
    const std::uint64_t hash = std::hash<std::string_view>()(text);
    answer = answer_of_text_.Find(hash, [&](std::int32_t i) { return answers_[i] == text; });
    if (answer < 0) {
      if (!text::CutAnswer(text)) {
        throw std::runtime_error("movaro: the library gave an answer of unknown form");
      }
      answer = static_cast<std::int32_t>(answers_.size());
      answer_of_text_.Insert(hash, answer);
      answers_.emplace_back(text);
    }
  }
  work_.entries.push_back({key, answer});
  return entry;
}

}  // namespace movaro::python
