#include "python/native/known_answers.h"

#include <optional>
#include <string_view>

#include "text/phone_number.h"

namespace movaro::python {

KnownAnswers::KnownAnswers() : lasting_(new std::atomic<PyObject*>[text::kMobilePrefixes]) {}

std::int32_t KnownAnswers::LastingSlot(PackedKey key) {
  if (KeySize(key) != MOVARO_KEY_LENGTH) return -1;
  const KeyText bytes = UnpackKey(key);
  const std::optional<std::uint32_t> index =
      text::MobilePrefixIndex(std::string_view(bytes.bytes, MOVARO_KEY_LENGTH));
  return index ? static_cast<std::int32_t>(*index) : -1;
}

PyObject* KnownAnswers::Find(PackedKey key) const {
  if (PyObject* lasting = Lasting(key)) return lasting;
  // A key is its own hash: one of the same hash is the same key.
  const std::int32_t index = index_.Find(key, [](std::int32_t) { return true; });
  return index < 0 ? nullptr : others_[static_cast<std::size_t>(index)];
}

void KnownAnswers::Add(PackedKey key, PyObject* answer, bool found) {
  const std::int32_t slot = found ? LastingSlot(key) : -1;
  if (slot >= 0) {
    lasting_[static_cast<std::size_t>(slot)].store(answer, std::memory_order_release);
    return;
  }
  if (others_.size() == kMostOthers) {
    for (PyObject* other : others_) Py_DECREF(other);
    others_.clear();
    index_.Reset(0);
  }
  index_.Insert(key, static_cast<std::int32_t>(others_.size()));
  others_.push_back(answer);
}

}  // namespace movaro::python
