#include "python/native/known_answers.h"

namespace movaro::python {

PyObject* KnownAnswers::Find(PackedKey key) const {
  // A key is its own hash: one of the same hash is the same key.
  const std::int32_t index = index_.Find(key, [](std::int32_t) { return true; });
  return index < 0 ? nullptr : answers_[static_cast<std::size_t>(index)];
}

void KnownAnswers::Add(PackedKey key, PyObject* answer) {
  if (answers_.size() == kMost) Clear();
  index_.Insert(key, static_cast<std::int32_t>(answers_.size()));
  answers_.push_back(answer);
}

void KnownAnswers::Clear() {
  for (PyObject* answer : answers_) Py_DECREF(answer);
  answers_.clear();
  index_.Reset(0);
}

}  // namespace movaro::python
