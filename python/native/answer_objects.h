// The Python objects of the library's answers, each made once: the fields of each distinct
// answer, and the prefix of each key, as the movaro tool shows them.
#ifndef MOVARO_PYTHON_NATIVE_ANSWER_OBJECTS_H_
#define MOVARO_PYTHON_NATIVE_ANSWER_OBJECTS_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "python/native/key_maker.h"
#include "text/encoding.h"

namespace movaro::python {

// The objects of every answer met so far, kept for the life of the process: the distinct
// answers are bounded by the table's records. Called with the interpreter held only.
class AnswerObjects {
 public:
  AnswerObjects();
  AnswerObjects(const AnswerObjects&) = delete;
  AnswerObjects& operator=(const AnswerObjects&) = delete;

  // Returns, borrowed, the tuple (area_code, province, city, card_type, carrier, found) of
  // `answer`, a GBK answer text of four lines, converted to str as the movaro tool converts
  // them, the carrier the word that the card type names; null with a Python error set when
  // `answer` is not of that form or memory runs out.
  PyObject* Fields(std::string_view answer);

  // Returns, new, the str of the bytes of `key` (GBK), a byte that begins no character as
  // U+FFFD.
  PyObject* Prefix(PackedKey key);

 private:
  // Returns, new, the str of the GBK text `gbk`.
  PyObject* Text(std::string_view gbk);

  text::Converter from_gbk_;
  std::string utf8_;
  std::unordered_map<std::string, PyObject*> fields_;
};

}  // namespace movaro::python

#endif  // MOVARO_PYTHON_NATIVE_ANSWER_OBJECTS_H_
