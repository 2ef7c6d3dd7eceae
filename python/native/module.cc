// The extension module movaro._native: the package's lookups in C++ on the text layer, over
// the zhm that the package binds. Its batches run without the interpreter's lock.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "python/native/answer_objects.h"
#include "python/native/batch.h"
#include "python/native/key_maker.h"
#include "python/native/known_answers.h"
#include "text/phone_number.h"

namespace movaro::python {
namespace {

// What bind gives the module; read and written with the interpreter held only.
struct State {
  LookupFunction lookup = nullptr;
  PyTypeObject* answer_type = nullptr;
  // The Answer of a number that gives no answer, kept for the life of the process.
  PyObject* nothing = nullptr;
  // Made by bind, kept for the life of the process.
  std::unique_ptr<AnswerObjects> objects;
  std::unique_ptr<KeyMaker> key_maker;
  std::unique_ptr<KnownAnswers> known;
};
State state;

// Returns, new, the Answer of the prefix `prefix` (a new reference, which it takes) and the
// borrowed `fields`.
PyObject* NewAnswer(PyObject* prefix, PyObject* fields) {
  PyObject* answer = state.answer_type->tp_alloc(state.answer_type, 7);
  if (answer == nullptr) {
    Py_DECREF(prefix);
    return nullptr;
  }
  PyTuple_SET_ITEM(answer, 0, prefix);
  for (Py_ssize_t i = 0; i < 6; ++i) {
    PyObject* field = PyTuple_GET_ITEM(fields, i);
    Py_INCREF(field);
    PyTuple_SET_ITEM(answer, i + 1, field);
  }
  // It holds str and bool alone, so it is in no cycle: the collector, which a batch's many
  // new Answers would start again and again, need not walk it.
  PyObject_GC_UnTrack(answer);
  return answer;
}

bool Bound() {
  if (state.lookup != nullptr) return true;
  PyErr_SetString(PyExc_RuntimeError, "movaro._native: bind was not called");
  return false;
}

// Whether `number` is a str of ASCII and compact, whose text sits in the object unchanged.
bool IsAsciiStr(PyObject* number) {
  return Py_IS_TYPE(number, &PyUnicode_Type) && PyUnicode_IS_COMPACT_ASCII(number);
}

// Asks for the object a few items after `items[i]`, of `count` items, to be brought into the
// cache: the str of a list that was sorted or shuffled, and a batch's Answers, lie all over
// memory, and reading them one miss at a time takes several times longer.
inline void Prefetch(PyObject* const* items, Py_ssize_t i, Py_ssize_t count) {
  constexpr Py_ssize_t kAhead = 16;
  if (i + kAhead < count) __builtin_prefetch(items[i + kAhead]);
}

// Returns the text of the str `number`, of ASCII and compact; reads no more than the object.
std::string_view AsciiOf(PyObject* number) {
  return std::string_view(static_cast<const char*>(PyUnicode_DATA(number)),
                          static_cast<std::size_t>(PyUnicode_GET_LENGTH(number)));
}

// Returns, borrowed, the UTF-8 of the str `number`, or nothing with no error set when it has
// a lone surrogate, which stands for a byte that was not UTF-8; nothing with an error set when
// memory runs out.
std::optional<std::string_view> Utf8Of(PyObject* number) {
  if (PyUnicode_IS_COMPACT_ASCII(number)) return AsciiOf(number);
  Py_ssize_t size;
  const char* data = PyUnicode_AsUTF8AndSize(number, &size);
  if (data == nullptr) {
    if (PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) PyErr_Clear();
    return std::nullopt;
  }
  return std::string_view(data, static_cast<std::size_t>(size));
}

void NotText(const char* caller, PyObject* number) {
  PyErr_Format(PyExc_TypeError,
               "%s takes numbers as str, not %.100s (read number columns as text, for instance "
               "with dtype=str)",
               caller, Py_TYPE(number)->tp_name);
}

PyObject* Bind(PyObject*, PyObject* args) {
  unsigned long long address;
  PyObject* answer_type;
  if (!PyArg_ParseTuple(args, "KO!", &address, &PyType_Type, &answer_type)) return nullptr;
  // The Answers that lookups hand out without the interpreter live as long as the process, so
  // the module answers through one zhm.
  if (state.lookup != nullptr) {
    PyErr_SetString(PyExc_RuntimeError, "movaro._native.bind: the module is bound already");
    return nullptr;
  }
  if (!PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(answer_type), &PyTuple_Type)) {
    PyErr_SetString(PyExc_TypeError, "movaro._native.bind: the answer type must be a tuple");
    return nullptr;
  }
  try {
    state.objects = std::make_unique<AnswerObjects>();
    state.key_maker = std::make_unique<KeyMaker>();
    state.known = std::make_unique<KnownAnswers>();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
    return nullptr;
  }
  PyObject* empty = PyUnicode_FromStringAndSize("", 0);
  if (empty == nullptr) return nullptr;
  PyObject* fields = Py_BuildValue("(OOOOOO)", empty, empty, empty, empty, empty, Py_False);
  if (fields == nullptr) {
    Py_DECREF(empty);
    return nullptr;
  }
  state.answer_type = reinterpret_cast<PyTypeObject*>(Py_NewRef(answer_type));
  state.nothing = NewAnswer(empty, fields);
  Py_DECREF(fields);
  if (state.nothing == nullptr) return nullptr;
  state.lookup = reinterpret_cast<LookupFunction>(static_cast<std::uintptr_t>(address));
  Py_RETURN_NONE;
}

// Returns, borrowed, the Answer of `key`, of seven bytes, whose answer has the borrowed
// `fields`: the known one, or a new one that becomes known. Null with an error set when
// memory runs out.
PyObject* KnownAnswer(PackedKey key, PyObject* fields) {
  if (PyObject* known = state.known->Find(key)) return known;
  PyObject* prefix = state.objects->Prefix(key);
  if (prefix == nullptr) return nullptr;
  PyObject* answer = NewAnswer(prefix, fields);
  if (answer == nullptr) return nullptr;
  state.known->Add(key, answer, PyTuple_GET_ITEM(fields, 5) == Py_True);
  return answer;
}

// Returns, new, the Answer of `key`, looking it up when it is not known.
PyObject* AnswerOfKey(PackedKey key) {
  if (KeySize(key) < MOVARO_KEY_LENGTH) return Py_NewRef(state.nothing);
  if (PyObject* known = state.known->Find(key)) return Py_NewRef(known);
  const KeyText number = UnpackKey(key);
  char buffer[MOVARO_MAX_ANSWER + 1] = {};
  state.lookup(number.bytes, buffer);
  PyObject* fields = state.objects->Fields(buffer);
  if (fields == nullptr) return nullptr;
  return Py_XNewRef(KnownAnswer(key, fields));
}

PyObject* Lookup(PyObject*, PyObject* number) {
  if (!Bound()) return nullptr;
  if (!PyUnicode_Check(number)) {
    NotText("movaro.lookup", number);
    return nullptr;
  }
  const std::optional<std::string_view> utf8 = Utf8Of(number);
  if (!utf8) return PyErr_Occurred() ? nullptr : Py_NewRef(state.nothing);
  std::optional<PackedKey> key;
  if (text::IsBareMobileNumber(*utf8)) {
    key = PackKey(*utf8);
  } else {
    try {
      key = state.key_maker->Make(*utf8);
    } catch (const std::bad_alloc&) {
      return PyErr_NoMemory();
    }
    if (!key) return Py_NewRef(state.nothing);
  }
  return AnswerOfKey(*key);
}

// A new reference, released at the end of the scope.
class OwnedObject {
 public:
  explicit OwnedObject(PyObject* object) : object_(object) {}
  OwnedObject(OwnedObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;
  ~OwnedObject() { Py_XDECREF(object_); }

  PyObject* get() const { return object_; }

 private:
  PyObject* object_;
};

// A buffer of the caller's, released at the end of the scope.
class BufferView {
 public:
  BufferView() = default;
  BufferView(const BufferView&) = delete;
  BufferView& operator=(const BufferView&) = delete;
  ~BufferView() {
    if (held_) PyBuffer_Release(&view_);
  }

  // Takes the C-contiguous buffer of `object`; returns false, with no error set, when it has
  // none or one of another item size than `item_size`.
  bool Take(PyObject* object, Py_ssize_t item_size) {
    return Take(object) && view_.itemsize == item_size;
  }

  // Takes the C-contiguous buffer of `object`; returns false, with no error set, when it has
  // none or one of more than one dimension.
  bool Take(PyObject* object) {
    if (!PyObject_CheckBuffer(object)) return false;
    if (PyObject_GetBuffer(object, &view_, PyBUF_FORMAT | PyBUF_C_CONTIGUOUS) != 0) {
      PyErr_Clear();
      return false;
    }
    held_ = true;
    return view_.ndim == 1;
  }

  const Py_buffer& view() const { return view_; }

 private:
  Py_buffer view_{};
  bool held_ = false;
};

// Whether `format`, a struct format of the buffer protocol, is a signed 64-bit integer.
bool IsInt64(const char* format) {
  if (format == nullptr) return false;
  if (*format == '<' || *format == '=' || *format == '@') ++format;
  return std::strcmp(format, "q") == 0 || std::strcmp(format, "l") == 0;
}

// Whether `format`, a struct format of the buffer protocol, is a Python object (a NumPy array
// of dtype object).
bool IsObject(const char* format) { return format != nullptr && std::strcmp(format, "O") == 0; }

// Adds the rows of the 64-bit integers of `numbers`, each read as its digits, a row whose
// byte of `missing` is not zero as nothing. Runs without the interpreter.
void AddIntegers(const std::int64_t* numbers, std::size_t count, const unsigned char* missing,
                 Batch& batch) {
  char digits[24];
  for (std::size_t i = 0; i < count; ++i) {
    if (missing != nullptr && missing[i] != 0) {
      batch.AddNothing();
      continue;
    }
    const auto end = std::to_chars(digits, digits + sizeof digits, numbers[i]).ptr;
    batch.AddNumber(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
}

// Whether `item` counts as a missing value: None, a float NaN, or one of `missing`.
bool IsMissing(PyObject* item, PyObject* missing) {
  if (item == Py_None) return true;
  if (PyFloat_Check(item)) return std::isnan(PyFloat_AS_DOUBLE(item));
  const Py_ssize_t count = PyTuple_GET_SIZE(missing);
  for (Py_ssize_t i = 0; i < count; ++i) {
    if (item == PyTuple_GET_ITEM(missing, i)) return true;
  }
  return false;
}

// The rows of a shared list that AnswerBatch reads at a time with the interpreter: about half
// a millisecond's reading.
constexpr Py_ssize_t kReadPart = 1 << 16;

// The row argument of TakeItem that adds a row.
constexpr std::size_t kNewRow = static_cast<std::size_t>(-1);

// Gives `batch` the row of the item `number`, added, or set in row `row` (which holds nothing)
// unless `row` is kNewRow, as AnswerBatch says; returns false with an error set.
bool TakeItem(PyObject* number, PyObject* missing, const char* caller, Batch& batch,
              std::size_t row) {
  const auto put = [&](std::optional<std::string_view> utf8) {
    if (row == kNewRow) {
      if (utf8) {
        batch.AddNumber(*utf8);
      } else {
        batch.AddNothing();
      }
    } else if (utf8) {
      batch.SetNumber(row, *utf8);
    }
  };
  if (PyUnicode_Check(number)) {
    const std::optional<std::string_view> utf8 = Utf8Of(number);
    if (!utf8 && PyErr_Occurred()) return false;
    put(utf8);
  } else if (missing != Py_None && IsMissing(number, missing)) {
    put(std::nullopt);
  } else if (missing != Py_None && PyLong_CheckExact(number)) {
    const OwnedObject digits(PyObject_Str(number));
    const char* text = digits.get() == nullptr ? nullptr : PyUnicode_AsUTF8(digits.get());
    if (text == nullptr) return false;
    put(text);
  } else {
    NotText(caller, number);
    return false;
  }
  return true;
}

// Adds the rows of the `count` items at `item`, which other threads may change, and answers
// them: read with the interpreter a part at a time, each answered without it, so that threads
// that read batches of their own take turns rather than wait for whole batches. Returns false
// with a Python error set, or with `error` set when the batch threw it.
bool ReadInParts(PyObject* const* item, Py_ssize_t count, PyObject* missing, const char* caller,
                 Batch& batch, std::string& error) {
  for (Py_ssize_t begin = 0; begin < count; begin += kReadPart) {
    const Py_ssize_t end = std::min(count, begin + kReadPart);
    for (Py_ssize_t i = begin; i < end; ++i) {
      PyObject* number = item[i];
      Prefetch(item, i, end);
      if (IsAsciiStr(number)) {
        batch.AddNumber(AsciiOf(number));
      } else if (!TakeItem(number, missing, caller, batch, kNewRow)) {
        return false;
      }
    }
    Py_BEGIN_ALLOW_THREADS;
    try {
      batch.Answer();
    } catch (const std::exception& thrown) {
      error = thrown.what();
    }
    Py_END_ALLOW_THREADS;
    if (!error.empty()) return false;
  }
  return true;
}

// Fills `batch` from `numbers`: a one-dimensional buffer of 64-bit integers (a NumPy array),
// whose rows the bytes of `mask`, when not None, mark as missing, one of objects (a NumPy
// array of dtype object), or any iterable of str. With
// `missing` a tuple, its items, None and NaN are missing values and int items are read as
// their digits; with `missing` None they are a TypeError that names `caller`. Returns whether
// `batch` holds the answered batch, with an error set when not.
bool AnswerBatch(PyObject* numbers, PyObject* mask, PyObject* missing, const char* caller,
                 bool row_answers, std::optional<Batch>& batch) {
  if (!Bound()) return false;
  try {
    std::string error;
    BufferView array;
    const bool has_buffer = array.Take(numbers);
    if (has_buffer && array.view().itemsize == 8 && IsInt64(array.view().format)) {
      const std::size_t count = static_cast<std::size_t>(array.view().shape[0]);
      BufferView mask_view;
      if (mask != Py_None) {
        if (!mask_view.Take(mask, 1) || mask_view.view().shape[0] != array.view().shape[0]) {
          if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_ValueError, "movaro: the mask must be one byte a number");
          }
          return false;
        }
      }
      const auto* values = static_cast<const std::int64_t*>(array.view().buf);
      const auto* missing_rows =
          mask == Py_None ? nullptr : static_cast<const unsigned char*>(mask_view.view().buf);
      Py_BEGIN_ALLOW_THREADS;
      try {
        batch.emplace(state.lookup, count);
        AddIntegers(values, count, missing_rows, *batch);
        batch->Answer();
        if (row_answers) batch->FindRowAnswers();
      } catch (const std::exception& thrown) {
        error = thrown.what();
      }
      Py_END_ALLOW_THREADS;
    } else {
      // A NumPy array of objects is read in place, as a list that others may change is.
      const bool objects =
          has_buffer && array.view().itemsize == sizeof(PyObject*) && IsObject(array.view().format);
      const OwnedObject items(
          objects ? nullptr
                  : PySequence_Fast(numbers, "movaro: numbers must be an iterable of str"));
      if (!objects && items.get() == nullptr) return false;
      const Py_ssize_t count =
          objects ? array.view().shape[0] : PySequence_Fast_GET_SIZE(items.get());
      PyObject* const* item = objects ? static_cast<PyObject* const*>(array.view().buf)
                                      : PySequence_Fast_ITEMS(items.get());
      batch.emplace(state.lookup, static_cast<std::size_t>(count));
      // Items that no other thread can change are read without the interpreter: a tuple's, and
      // a list's that only this call holds (one that PySequence_Fast made, or a temporary of
      // the caller's, whose one other reference is the caller's stack: the module's callers
      // are the package's Python functions, whose arguments their frames own). Only the str
      // of ASCII, whose text sits in the object unchanged, are read so; the rest wait for the
      // interpreter.
      const bool unshared =
          !objects && (PyTuple_CheckExact(items.get()) ||
                       Py_REFCNT(items.get()) == (items.get() == numbers ? 2 : 1));
      std::vector<std::size_t> waiting;
      bool answered = false;
      if (unshared) {
        Py_BEGIN_ALLOW_THREADS;
        try {
          for (Py_ssize_t i = 0; i < count; ++i) {
            PyObject* number = item[i];
            Prefetch(item, i, count);
            if (IsAsciiStr(number)) {
              batch->AddNumber(AsciiOf(number));
            } else {
              waiting.push_back(static_cast<std::size_t>(i));
              batch->AddNothing();
            }
          }
          if (waiting.empty()) {
            batch->Answer();
            if (row_answers) batch->FindRowAnswers();
            answered = true;
          }
        } catch (const std::exception& thrown) {
          error = thrown.what();
        }
        Py_END_ALLOW_THREADS;
        for (std::size_t i = 0; i < waiting.size() && error.empty(); ++i) {
          if (!TakeItem(item[waiting[i]], missing, caller, *batch, waiting[i])) return false;
        }
      } else if (!ReadInParts(item, count, missing, caller, *batch, error) && error.empty()) {
        return false;
      }
      if (!answered && error.empty()) {
        Py_BEGIN_ALLOW_THREADS;
        try {
          batch->Answer();
          if (row_answers) batch->FindRowAnswers();
        } catch (const std::exception& thrown) {
          error = thrown.what();
        }
        Py_END_ALLOW_THREADS;
      }
    }
    if (!error.empty()) {
      PyErr_SetString(PyExc_RuntimeError, error.c_str());
      return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
    return false;
  } catch (const std::exception& thrown) {
    PyErr_SetString(PyExc_RuntimeError, thrown.what());
    return false;
  }
}

// Returns, new, the list of the fields tuples of the batch's answers, or null with an error.
PyObject* FieldsOf(const Batch& batch) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(batch.answers().size()));
  if (list == nullptr) return nullptr;
  for (std::size_t i = 0; i < batch.answers().size(); ++i) {
    PyObject* fields = state.objects->Fields(batch.answers()[i]);
    if (fields == nullptr) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), Py_NewRef(fields));
  }
  return list;
}

// Returns, new, the list of the Answers of the batch's rows. The rows' million references are
// written without the interpreter: each Answer's count grows once by its rows' number.
PyObject* AnswerList(const Batch& batch) {
  const OwnedObject fields(FieldsOf(batch));
  if (fields.get() == nullptr) return nullptr;
  const std::vector<Batch::Entry>& entries = batch.entries();
  const std::vector<std::int32_t>& rows = batch.row_entries();
  // The Answer of each entry, and how many rows name it; the last is nothing's, for the rows
  // without an entry.
  std::vector<PyObject*> answers(entries.size() + 1);
  std::vector<Py_ssize_t> uses(entries.size() + 1);
  answers.back() = state.nothing;
  Py_BEGIN_ALLOW_THREADS;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    answers[i] = entries[i].answer < 0 ? state.nothing : state.known->Lasting(entries[i].key);
  }
  Py_END_ALLOW_THREADS;
  // The rest are made or found with the interpreter, and held until the counts have grown,
  // since making one may let go of another.
  std::vector<OwnedObject> held;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (answers[i] != nullptr) continue;
    answers[i] = KnownAnswer(entries[i].key, PyList_GET_ITEM(fields.get(), entries[i].answer));
    if (answers[i] == nullptr) return nullptr;
    held.emplace_back(Py_NewRef(answers[i]));
  }
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(rows.size()));
  if (list == nullptr) return nullptr;
  // Out of the collector's sight while its items have no counts of their own.
  PyObject_GC_UnTrack(list);
  PyObject** items = reinterpret_cast<PyListObject*>(list)->ob_item;
  Py_BEGIN_ALLOW_THREADS;
  const std::size_t nothing = entries.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t entry =
        rows[i] == Batch::kNoEntry ? nothing : static_cast<std::size_t>(rows[i]);
    items[i] = answers[entry];
    ++uses[entry];
  }
  Py_END_ALLOW_THREADS;
  const auto distinct = static_cast<Py_ssize_t>(answers.size());
  for (Py_ssize_t i = 0; i < distinct; ++i) {
    Prefetch(answers.data(), i, distinct);
    if (uses[i] != 0) Py_SET_REFCNT(answers[i], Py_REFCNT(answers[i]) + uses[i]);
  }
  PyObject_GC_Track(list);
  return list;
}

PyObject* LookupMany(PyObject*, PyObject* numbers) {
  std::optional<Batch> batch;
  if (!AnswerBatch(numbers, Py_None, Py_None, "movaro.lookup_many", false, batch)) return nullptr;
  try {
    return AnswerList(*batch);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}

// Returns, new, the bytes of the int32 values of `values`.
PyObject* Int32Bytes(const std::int32_t* values, std::size_t count) {
  return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(values),
                                   static_cast<Py_ssize_t>(count * sizeof *values));
}

// Called the fast way, which borrows its arguments from the caller's stack, so that a
// temporary list of numbers has no other reference (see AnswerBatch).
PyObject* AnswerRows(PyObject*, PyObject* const* args, Py_ssize_t count) {
  if (count != 3 || !PyTuple_Check(args[2])) {
    PyErr_SetString(PyExc_TypeError, "answer_rows(numbers, mask, missing), missing a tuple");
    return nullptr;
  }
  PyObject* numbers = args[0];
  PyObject* mask = args[1];
  PyObject* missing = args[2];
  std::optional<Batch> batch;
  if (!AnswerBatch(numbers, mask, missing, "movaro.annotate", true, batch)) return nullptr;
  PyObject* fields = FieldsOf(*batch);
  if (fields == nullptr) return nullptr;
  PyObject* rows = Int32Bytes(batch->row_answers().data(), batch->row_answers().size());
  PyObject* result = rows == nullptr ? nullptr : PyTuple_Pack(2, rows, fields);
  Py_XDECREF(rows);
  Py_DECREF(fields);
  return result;
}

PyMethodDef kMethods[] = {
    {"bind", Bind, METH_VARARGS,
     "bind(address, answer_type): answer through the zhm at `address`, in answers of "
     "`answer_type`, a NamedTuple of seven fields."},
    {"lookup", Lookup, METH_O, "lookup(number): the Answer of the str `number`."},
    {"lookup_many", LookupMany, METH_O,
     "lookup_many(numbers): the Answers of an iterable of str, or of an int64 array."},
    {"answer_rows", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(AnswerRows)),
     METH_FASTCALL,
     "answer_rows(numbers, mask, missing): (row answers, answer fields), the first the int32 "
     "bytes of the index of each row's answer in the second, -1 for none, for annotate."},
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef kModule = {PyModuleDef_HEAD_INIT,
                       "movaro._native",
                       "The lookups of the movaro package, in C++.",
                       -1,
                       kMethods,
                       nullptr,
                       nullptr,
                       nullptr,
                       nullptr};

}  // namespace
}  // namespace movaro::python

PyMODINIT_FUNC PyInit__native() { return PyModule_Create(&movaro::python::kModule); }
