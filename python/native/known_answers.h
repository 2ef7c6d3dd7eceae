// The Answers that the process has made, by key, which lookup and lookup_many hand out again
// rather than make anew; those of the table's prefixes can be found without the interpreter.
#ifndef MOVARO_PYTHON_NATIVE_KNOWN_ANSWERS_H_
#define MOVARO_PYTHON_NATIVE_KNOWN_ANSWERS_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "python/native/index_table.h"
#include "python/native/key_maker.h"
#include "text/phone_number.h"

namespace movaro::python {

// The Answers made so far, by key. The Answer of a found prefix of seven digits (every prefix
// of the table) is kept for the life of the process, at most one for each of the table's
// records, in a slot of its own that Lasting reads without the interpreter. Any other Answer
// is kept until the others fill up, about 40 MB. Add and Find need the interpreter held.
class KnownAnswers {
 public:
  KnownAnswers();
  KnownAnswers(const KnownAnswers&) = delete;
  KnownAnswers& operator=(const KnownAnswers&) = delete;

  // Returns, borrowed, the Answer of `key`, or null.
  PyObject* Find(PackedKey key) const;

  // Returns, borrowed, the Answer of `key` when it is kept for the life of the process, else
  // null; safe without the interpreter, in any number of threads at once.
  PyObject* Lasting(PackedKey key) const {
    const std::int32_t slot = LastingSlot(key);
    return slot < 0 ? nullptr
                    : lasting_[static_cast<std::size_t>(slot)].load(std::memory_order_acquire);
  }

  // Adds `answer`, the Answer of `key`, which Find does not know, taking the reference;
  // `found` says whether the table has the prefix.
  void Add(PackedKey key, PyObject* answer, bool found);

 private:
  // Returns the slot of `key` among the lasting ones, the index of its mobile prefix, when it
  // is one; else -1.
  static std::int32_t LastingSlot(PackedKey key);

  static constexpr std::size_t kMostOthers = std::size_t{1} << 18;

  // Each slot written once, with the interpreter held, and read by any thread.
  std::unique_ptr<std::atomic<PyObject*>[]> lasting_;
  IndexTable index_;
  std::vector<PyObject*> others_;
};

}  // namespace movaro::python

#endif  // MOVARO_PYTHON_NATIVE_KNOWN_ANSWERS_H_
