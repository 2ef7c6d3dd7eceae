#include "python/native/answer_objects.h"

#include <optional>

#include "text/answer.h"
#include "text/carrier.h"

namespace movaro::python {

AnswerObjects::AnswerObjects()
    : from_gbk_(text::Charset::kGbk, text::Charset::kUtf8,
                text::Replacement::kReplacementCharacter) {}

PyObject* AnswerObjects::Text(std::string_view gbk) {
  const std::string_view utf8 = text::Converted(from_gbk_, gbk, utf8_);
  return PyUnicode_FromStringAndSize(utf8.data(), static_cast<Py_ssize_t>(utf8.size()));
}

PyObject* AnswerObjects::Prefix(PackedKey key) {
  const KeyText bytes = UnpackKey(key);
  return Text(std::string_view(bytes.bytes, KeySize(key)));
}

PyObject* AnswerObjects::Fields(std::string_view answer) {
  const std::string text(answer);
  if (const auto known = fields_.find(text); known != fields_.end()) return known->second;
  const std::optional<text::AnswerFields> cut = text::CutAnswer(answer);
  if (!cut) {
    PyObject* bytes =
        PyBytes_FromStringAndSize(answer.data(), static_cast<Py_ssize_t>(answer.size()));
    if (bytes != nullptr) {
      PyErr_Format(PyExc_RuntimeError, "movaro: the library gave an answer of unknown form: %R",
                   bytes);
      Py_DECREF(bytes);
    }
    return nullptr;
  }
  PyObject* fields = PyTuple_New(6);
  if (fields == nullptr) return nullptr;
  bool found = false;
  for (std::size_t i = 0; i < cut->size(); ++i) {
    found = found || !(*cut)[i].empty();
    PyObject* field = Text((*cut)[i]);
    if (field == nullptr) {
      Py_DECREF(fields);
      return nullptr;
    }
    PyTuple_SET_ITEM(fields, static_cast<Py_ssize_t>(i), field);
  }
  PyObject* carrier = Text(text::CarrierWord((*cut)[text::kCardType], text::Charset::kGbk));
  if (carrier == nullptr) {
    Py_DECREF(fields);
    return nullptr;
  }
  PyTuple_SET_ITEM(fields, 4, carrier);
  PyTuple_SET_ITEM(fields, 5, PyBool_FromLong(found));
  fields_.emplace(text, fields);
  return fields;
}

}  // namespace movaro::python
