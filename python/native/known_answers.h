// The Answers that the process has made, by key, which lookup and lookup_many hand out again
// rather than make anew.
#ifndef MOVARO_PYTHON_NATIVE_KNOWN_ANSWERS_H_
#define MOVARO_PYTHON_NATIVE_KNOWN_ANSWERS_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "python/native/index_table.h"
#include "python/native/key_maker.h"

namespace movaro::python {

// The Answers made so far, by key, which lookup and lookup_many hand out again rather than
// make anew; cleared when full. The table's 216,668 prefixes fit, in about 40 MB. Used with
// the interpreter held only.
class KnownAnswers {
 public:
  KnownAnswers() = default;
  KnownAnswers(const KnownAnswers&) = delete;
  KnownAnswers& operator=(const KnownAnswers&) = delete;

  // Returns, borrowed, the Answer of `key`, or null.
  PyObject* Find(PackedKey key) const;

  // Adds `answer`, the Answer of `key`, which Find does not know, taking the reference.
  void Add(PackedKey key, PyObject* answer);

  // Forgets every Answer.
  void Clear();

 private:
  static constexpr std::size_t kMost = std::size_t{1} << 18;
  IndexTable index_;
  std::vector<PyObject*> answers_;
};

}  // namespace movaro::python

#endif  // MOVARO_PYTHON_NATIVE_KNOWN_ANSWERS_H_
