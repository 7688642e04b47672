// Batch calls copy what they read out of Python objects first, then call the
// library with the GIL released.
#include "batches.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <system_error>
#include <thread>

#include "arguments.h"
#include "calls.h"
#include "forms.h"
#include "status.h"
#include "texts.h"

namespace dtlpy {

namespace {

// ---------------------------------------------------------------------------
// numpy arrays, through the buffer protocol

// numpy, when `object` is one of its arrays (new reference); nullptr without an
// error otherwise, numpy imported or not.
PyObject* NumpyOf(ModuleState* state, PyObject* object) {
  if (PyList_CheckExact(object) || PyTuple_CheckExact(object) ||
      PyUnicode_Check(object) || PyBytes_Check(object) || !PyObject_CheckBuffer(object)) {
    return nullptr;
  }
  PyObject* numpy = PyImport_GetModule(state->str_numpy);
  if (numpy == nullptr) {
    PyErr_Clear();
    return nullptr;
  }
  PyObject* ndarray = PyObject_GetAttrString(numpy, "ndarray");
  int is_array = ndarray == nullptr ? -1 : PyObject_IsInstance(object, ndarray);
  Py_XDECREF(ndarray);
  if (is_array != 1) {
    PyErr_Clear();
    Py_DECREF(numpy);
    return nullptr;
  }
  return numpy;
}

// A one-dimensional, C-contiguous view of a numpy array.
struct ArrayView {
  PyObject* array = nullptr;  // the contiguous array the view is of
  Py_buffer view{};
  bool held = false;

  bool Open(PyObject* numpy, PyObject* object) {
    array = PyObject_CallMethod(numpy, "ascontiguousarray", "O", object);
    if (array == nullptr) return false;
    if (PyObject_GetBuffer(array, &view, PyBUF_C_CONTIGUOUS | PyBUF_FORMAT) != 0) {
      return false;
    }
    held = true;
    if (view.ndim != 1) {
      PyErr_SetString(PyExc_ValueError, "a batch takes a one-dimensional array");
      return false;
    }
    return true;
  }
  Py_ssize_t Length() const { return view.shape[0]; }
  ~ArrayView() {
    if (held) PyBuffer_Release(&view);
    Py_XDECREF(array);
  }
};

// The kind of a buffer format: its byte-order prefix skipped, its repeat count
// in `*width`, its letter returned.
char FormatKind(const char* format, bool* swapped, Py_ssize_t* width) {
  const bool little = PY_LITTLE_ENDIAN != 0;
  *swapped = false;
  if (*format == '<' || *format == '>' || *format == '!' || *format == '=' ||
      *format == '@') {
    *swapped =
        (*format == '<' && !little) || ((*format == '>' || *format == '!') && little);
    ++format;
  }
  *width = 1;
  if (*format >= '0' && *format <= '9') {
    *width = 0;
    while (*format >= '0' && *format <= '9') *width = *width * 10 + (*format++ - '0');
  }
  return format[1] == '\0' ? *format : '\0';
}

// A writable new numpy array: numpy.empty(length, dtype).
PyObject* NewArray(PyObject* numpy, Py_ssize_t length, const char* dtype,
                   Py_buffer* view) {
  PyObject* array = PyObject_CallMethod(numpy, "empty", "ns", length, dtype);
  if (array == nullptr) return nullptr;
  if (PyObject_GetBuffer(array, view, PyBUF_WRITABLE | PyBUF_C_CONTIGUOUS) != 0) {
    Py_DECREF(array);
    return nullptr;
  }
  return array;
}

// ---------------------------------------------------------------------------
// Batch readers

enum class Errors { kRaise, kNone };

bool ErrorsFrom(PyObject* object, Errors* out) {
  if (object == nullptr) {
    *out = Errors::kRaise;
    return true;
  }
  if (PyUnicode_Check(object)) {
    if (PyUnicode_CompareWithASCIIString(object, "raise") == 0) {
      *out = Errors::kRaise;
      return true;
    }
    if (PyUnicode_CompareWithASCIIString(object, "none") == 0) {
      *out = Errors::kNone;
      return true;
    }
  }
  PyErr_Format(PyExc_ValueError, "errors must be 'raise' or 'none', not %R", object);
  return false;
}

// The first refused item raises, naming its index and text.
void RaiseItem(ModuleState* state, const Reader& reader, PyObject* items,
               Py_ssize_t index, DtlErrorCode code) {
  PyObject* item = PySequence_GetItem(items, index);
  if (item == nullptr) return;
  RaiseStatus(state, code, reader.what, item, index);
  Py_DECREF(item);
}

bool CheckItems(ModuleState* state, const Reader& reader, PyObject* items,
                const DtlErrorCode* statuses, Py_ssize_t count, Errors errors) {
  for (Py_ssize_t i = 0; i < count; ++i) {
    DtlErrorCode code = statuses[i];
    if (DTL_SUCCESS(code)) continue;
    if (errors == Errors::kRaise ||
        (code != DTL_INVALID_ERROR && code != DTL_OUT_OF_RANGE_ERROR)) {
      RaiseItem(state, reader, items, i, code);
      return false;
    }
  }
  return true;
}

bool CountFits(Py_ssize_t count) {
  if (count > INT32_MAX) {
    PyErr_SetString(PyExc_OverflowError, "a batch holds at most 2**31 - 1 items");
    return false;
  }
  return true;
}

// Texts of any iterable of str and bytes, into a list of int (None for a refused
// text under errors="none").
PyObject* ReadIterable(ModuleState* state, const Reader& reader, PyObject* texts,
                       Errors errors) {
  PyObject* items = PySequence_Tuple(texts);  // the texts stay alive meanwhile
  if (items == nullptr) return nullptr;
  const Py_ssize_t count = PyTuple_GET_SIZE(items);
  PyObject* result = nullptr;
  PyObject* kept = nullptr;  // texts encoded with surrogate escapes
  // One block: the pointers, then the counts, then the statuses.
  const size_t bytes = static_cast<size_t>(count) *
                       (sizeof(char*) + sizeof(int32_t) + sizeof(DtlErrorCode));
  void* block = CountFits(count) ? PyMem_RawMalloc(bytes == 0 ? 1 : bytes) : nullptr;
  auto** pointers = static_cast<const char**>(block);
  auto* seconds = reinterpret_cast<int32_t*>(pointers + count);
  auto* statuses = reinterpret_cast<DtlErrorCode*>(seconds + count);
  DtlErrorCode status = DTL_ZERO_ERROR;
  if (block == nullptr) {
    if (!PyErr_Occurred()) PyErr_NoMemory();
    goto done;
  }
  for (Py_ssize_t i = 0; i < count; ++i) {
    PyObject* keep = nullptr;
    if (!TextFrom(PyTuple_GET_ITEM(items, i), &pointers[i], &keep)) goto done;
    if (keep != nullptr) {
      if (kept == nullptr && (kept = PyList_New(0)) == nullptr) {
        Py_DECREF(keep);
        goto done;
      }
      int appended = PyList_Append(kept, keep);
      Py_DECREF(keep);
      if (appended != 0) goto done;
    }
  }
  Py_BEGIN_ALLOW_THREADS;
  reader.Read(pointers, static_cast<int32_t>(count), seconds, statuses, &status);
  Py_END_ALLOW_THREADS;
  if (DTL_FAILURE(status)) {
    RaiseStatus(state, status, reader.what, nullptr);
    goto done;
  }
  if (!CheckItems(state, reader, items, statuses, count, errors)) goto done;
  result = PyList_New(count);
  if (result == nullptr) goto done;
  for (Py_ssize_t i = 0; i < count; ++i) {
    PyObject* value =
        DTL_SUCCESS(statuses[i]) ? PyLong_FromLong(seconds[i]) : Py_NewRef(Py_None);
    if (value == nullptr) {
      Py_CLEAR(result);
      goto done;
    }
    PyList_SET_ITEM(result, i, value);
  }
done:
  PyMem_RawFree(block);
  Py_XDECREF(kept);
  Py_DECREF(items);
  return result;
}

// Items of a fixed-width text array, read a chunk at a time: each chunk is
// packed into C strings and read while it is still in the cache, so no copy of
// the whole array is made.
struct ArrayRead {
  static constexpr Py_ssize_t kChunk = 1024;

  const Reader* reader;
  const char* data;
  Py_ssize_t width;  // code points or bytes an item
  bool wide;         // 'U' (4 bytes a code point) rather than 'S'
  bool swapped;
  int32_t* counts;
  DtlErrorCode* statuses;

  // Reads chunks, each the next one of `*next` not yet taken, until none is
  // left. Returns -1, or the first item of its chunks that could not be packed
  // (-2 when memory ran out); `*status` as the batch reader sets it.
  Py_ssize_t Chunks(std::atomic<Py_ssize_t>* next, Py_ssize_t count,
                    DtlErrorCode* status) const {
    const Py_ssize_t item_bytes = wide ? 4 * width : width;
    char* texts = static_cast<char*>(PyMem_RawMalloc(static_cast<size_t>(kChunk) *
                                                     static_cast<size_t>(4 * width + 1)));
    if (texts == nullptr) return -2;
    const char* pointers[kChunk];
    Py_ssize_t failed = -1;
    while (DTL_SUCCESS(*status)) {
      const Py_ssize_t first = next->fetch_add(kChunk, std::memory_order_relaxed);
      if (first >= count) break;
      const Py_ssize_t size = count - first < kChunk ? count - first : kChunk;
      Py_ssize_t bad = 0;
      if (!PackFixedWidth(data + first * item_bytes, size, width, wide, swapped, texts,
                          pointers, &bad)) {
        failed = first + bad;
        break;
      }
      reader->Read(pointers, static_cast<int32_t>(size), counts + first, statuses + first,
                   status);
    }
    PyMem_RawFree(texts);
    return failed;
  }
};

// Arrays this long are read on two threads: a thread's first read costs a few
// microseconds, this many items some milliseconds.
constexpr Py_ssize_t kTwoThreadItems = 1 << 17;

// Reads all items, on a second thread too for a long array (on the calling
// thread alone when no thread can be started). The threads take chunks in
// turn rather than a half each, so that one slowed by other work on its core
// leaves more to the other. Chunks are taken in order: every chunk before the
// one where a thread stopped was read, so the smallest item either thread
// could not pack is the first of the array.
Py_ssize_t ReadAllItems(const ArrayRead& read, Py_ssize_t count, DtlErrorCode* status) {
  std::atomic<Py_ssize_t> next{0};
  if (count >= kTwoThreadItems) {
    DtlErrorCode second_status = DTL_ZERO_ERROR;
    Py_ssize_t second_failed = -1;
    try {
      std::thread second(
          [&] { second_failed = read.Chunks(&next, count, &second_status); });
      const Py_ssize_t failed = read.Chunks(&next, count, status);
      second.join();
      if (DTL_SUCCESS(*status)) *status = second_status;
      if (failed == -2 || second_failed == -2) return -2;
      if (failed == -1 || second_failed == -1)
        return failed == -1 ? second_failed : failed;
      return failed < second_failed ? failed : second_failed;
    } catch (const std::system_error&) {
      // No thread to be had: read it all here.
    }
  }
  return read.Chunks(&next, count, status);
}

// A numpy array of texts ('U' or 'S') into an int32 array, without a Python
// object an item; under errors="none", a masked array with the refused texts
// masked. Gives nullptr without an error for an array of other items (object
// arrays), which are read as any iterable.
PyObject* ReadArray(ModuleState* state, const Reader& reader, PyObject* numpy,
                    PyObject* texts, Errors errors) {
  ArrayView input;
  if (!input.Open(numpy, texts)) return nullptr;
  bool swapped;
  Py_ssize_t width;
  const char kind = FormatKind(input.view.format, &swapped, &width);
  const bool wide = kind == 'w';
  if (!wide && kind != 's') {
    if (kind == 'O') return nullptr;
    PyErr_Format(PyExc_TypeError,
                 "a batch of texts takes an array of str or bytes (numpy 'U' or 'S'), "
                 "not of buffer format '%s'",
                 input.view.format);
    return nullptr;
  }
  const Py_ssize_t count = input.Length();
  if (!CountFits(count)) return nullptr;
  Py_buffer counts_view;
  PyObject* counts = NewArray(numpy, count, "int32", &counts_view);
  if (counts == nullptr) return nullptr;
  PyObject* result = nullptr;
  auto* statuses = static_cast<DtlErrorCode*>(
      PyMem_RawMalloc(static_cast<size_t>(count + 1) * sizeof(DtlErrorCode)));
  const ArrayRead read{&reader, static_cast<const char*>(input.view.buf), width,   wide,
                       swapped, static_cast<int32_t*>(counts_view.buf),   statuses};
  DtlErrorCode status = DTL_ZERO_ERROR;
  Py_ssize_t failed = -2;
  if (statuses != nullptr) {
    Py_BEGIN_ALLOW_THREADS;
    failed = ReadAllItems(read, count, &status);
    Py_END_ALLOW_THREADS;
  }
  if (failed == -2) {
    PyErr_NoMemory();
  } else if (failed >= 0) {
    PyObject* item = PySequence_GetItem(texts, failed);
    if (item != nullptr) {
      PyErr_Format(PyExc_ValueError,
                   "%s: item %zd (%R) holds a null character or a lone surrogate",
                   reader.what, failed, item);
      Py_DECREF(item);
    }
  } else if (DTL_FAILURE(status)) {
    RaiseStatus(state, status, reader.what, nullptr);
  } else if (CheckItems(state, reader, texts, statuses, count, errors)) {
    if (errors == Errors::kRaise) {
      result = Py_NewRef(counts);
    } else {
      Py_buffer mask_view;
      PyObject* mask = NewArray(numpy, count, "bool", &mask_view);
      if (mask != nullptr) {
        auto* flags = static_cast<unsigned char*>(mask_view.buf);
        for (Py_ssize_t i = 0; i < count; ++i)
          flags[i] = DTL_FAILURE(statuses[i]) ? 1 : 0;
        PyBuffer_Release(&mask_view);
        PyObject* masked = PyObject_GetAttrString(numpy, "ma");
        if (masked != nullptr) {
          result = PyObject_CallMethod(masked, "MaskedArray", "OO", counts, mask);
          Py_DECREF(masked);
        }
        Py_DECREF(mask);
      }
    }
  }
  PyMem_RawFree(statuses);
  PyBuffer_Release(&counts_view);
  Py_DECREF(counts);
  return result;
}

PyObject* ReadBatch(ModuleState* state, const Reader& reader, PyObject* texts,
                    PyObject* errors_argument) {
  Errors errors;
  if (!ErrorsFrom(errors_argument, &errors)) return nullptr;
  PyObject* numpy = NumpyOf(state, texts);
  if (numpy != nullptr) {
    PyObject* result = ReadArray(state, reader, numpy, texts, errors);
    Py_DECREF(numpy);
    if (result != nullptr || PyErr_Occurred()) return result;
  }
  return ReadIterable(state, reader, texts, errors);
}

// Texts read as counts: (texts, errors, locale, flags), the locale's arguments
// first.
PyObject* ReadMany(const Signature& signature, Reader::Kind kind, const Call& call) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  Reader reader{signature.function, kind};
  if (!reader.Take(argument[2], argument[3])) return nullptr;
  return ReadBatch(argument.state, reader, argument[0], argument[1]);
}

// ---------------------------------------------------------------------------
// Batch writers

// The counts of a batch, in memory that lives until the end of the call.
struct Counts {
  int32_t* items = nullptr;
  Py_ssize_t count = 0;
  PyObject* numpy = nullptr;  // set when the counts came as a numpy array
  int32_t* owned = nullptr;
  ArrayView array;

  ~Counts() {
    PyMem_Free(owned);
    Py_XDECREF(numpy);
  }

  bool Take(ModuleState* state, PyObject* object) {
    numpy = NumpyOf(state, object);
    if (numpy != nullptr) {
      if (!array.Open(numpy, object)) return false;
      bool swapped;
      Py_ssize_t width;
      const char kind = FormatKind(array.view.format, &swapped, &width);
      count = array.Length();
      if (!CountFits(count)) return false;
      if ((kind == 'i' || kind == 'l') && array.view.itemsize == 4 && !swapped) {
        items = static_cast<int32_t*>(array.view.buf);  // read in place
        return true;
      }
      if (kind != 'O') return FromIntegerArray(kind, swapped);
      Py_CLEAR(numpy);  // an object array: its items as Python objects
    }
    // A tuple of its own: converting an item may run Python code (a datetime's
    // utcoffset), which must not change the items under the loop.
    PyObject* sequence = PySequence_Tuple(object);
    if (sequence == nullptr) return false;
    count = PyTuple_GET_SIZE(sequence);
    bool ok = CountFits(count);
    owned = ok ? static_cast<int32_t*>(PyMem_Malloc(static_cast<size_t>(count + 1) * 4))
               : nullptr;
    if (ok && owned == nullptr) {
      PyErr_NoMemory();
      ok = false;
    }
    for (Py_ssize_t i = 0; ok && i < count; ++i) {
      ok = CountFrom(state, PyTuple_GET_ITEM(sequence, i), &owned[i]);
    }
    Py_DECREF(sequence);
    items = owned;
    return ok;
  }

  // Another integer array, each item checked against the range of a count.
  bool FromIntegerArray(char kind, bool swapped) {
    const Py_ssize_t size = array.view.itemsize;
    const bool is_signed = kind == 'b' || kind == 'h' || kind == 'i' || kind == 'l' ||
                           kind == 'q' || kind == 'n';
    const bool is_unsigned = kind == 'B' || kind == 'H' || kind == 'I' || kind == 'L' ||
                             kind == 'Q' || kind == 'N';
    if (!(is_signed || is_unsigned) || size > 8) {
      PyErr_Format(PyExc_TypeError,
                   "a batch of counts takes an array of integers, not of buffer format "
                   "'%s'",
                   array.view.format);
      return false;
    }
    owned = static_cast<int32_t*>(PyMem_Malloc(static_cast<size_t>(count + 1) * 4));
    if (owned == nullptr) {
      PyErr_NoMemory();
      return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(array.view.buf);
    for (Py_ssize_t i = 0; i < count; ++i) {
      uint64_t raw = 0;
      unsigned char item[8];
      std::memcpy(item, bytes + i * size, static_cast<size_t>(size));
      if (swapped) {
        for (Py_ssize_t k = 0; k < size / 2; ++k) {
          const unsigned char byte = item[k];
          item[k] = item[size - 1 - k];
          item[size - 1 - k] = byte;
        }
      }
      std::memcpy(&raw, item, static_cast<size_t>(size));  // little-endian
      int64_t value;
      if (is_signed && size < 8 && (raw >> (8 * size - 1)) != 0) {
        value = static_cast<int64_t>(raw | (~uint64_t{0} << (8 * size)));
      } else {
        value = static_cast<int64_t>(raw);
      }
      if ((is_unsigned && raw > static_cast<uint64_t>(kMaxSeconds)) ||
          (!is_unsigned && (value < kMinSeconds || value > kMaxSeconds))) {
        PyErr_Format(PyExc_OverflowError,
                     "item %zd of the array is not a 32-bit seconds count", i);
        return false;
      }
      owned[i] = static_cast<int32_t>(value);
    }
    items = owned;
    return true;
  }
};

// The texts a batch writer wrote, each ended by a NUL, into a list of str or,
// for counts that came as a numpy array, an array of str ('U').
PyObject* SplitTexts(PyObject* numpy, const char* texts, Py_ssize_t count) {
  if (numpy != nullptr) {
    Py_ssize_t width = 1;
    bool ascii = true;
    const char* at = texts;
    for (Py_ssize_t i = 0; i < count; ++i) {
      const Py_ssize_t length = static_cast<Py_ssize_t>(std::strlen(at));
      for (Py_ssize_t k = 0; k < length && ascii; ++k) ascii = (at[k] & 0x80) == 0;
      if (length > width) width = length;
      at += length + 1;
    }
    if (ascii) {
      char dtype[32];
      PyOS_snprintf(dtype, sizeof dtype, "U%zd", width);
      Py_buffer view;
      PyObject* array = NewArray(numpy, count, dtype, &view);
      if (array == nullptr) return nullptr;
      auto* out = static_cast<uint32_t*>(view.buf);
      at = texts;
      Py_BEGIN_ALLOW_THREADS;
      for (Py_ssize_t i = 0; i < count; ++i) {
        uint32_t* item = out + i * width;
        Py_ssize_t k = 0;
        for (; at[k] != '\0'; ++k) item[k] = static_cast<unsigned char>(at[k]);
        for (Py_ssize_t pad = k; pad < width; ++pad) item[pad] = 0;
        at += k + 1;
      }
      Py_END_ALLOW_THREADS;
      PyBuffer_Release(&view);
      return array;
    }
    PyObject* list = SplitTexts(nullptr, texts, count);
    if (list == nullptr) return nullptr;
    PyObject* array = PyObject_CallMethod(numpy, "array", "O", list);
    Py_DECREF(list);
    return array;
  }
  PyObject* list = PyList_New(count);
  if (list == nullptr) return nullptr;
  const char* at = texts;
  for (Py_ssize_t i = 0; i < count; ++i) {
    const Py_ssize_t length = static_cast<Py_ssize_t>(std::strlen(at));
    PyObject* text = Decode(at, length);
    if (text == nullptr) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, i, text);
    at += length + 1;
  }
  return list;
}

// Writes the counts in the form, in a buffer sized after the first text, again
// in one of the size needed when a later text is longer.
PyObject* WriteBatch(ModuleState* state, const char* what, PyObject* counts_argument,
                     const Form& form) {
  Counts counts;
  if (!counts.Take(state, counts_argument)) return nullptr;
  const Py_ssize_t count = counts.count;
  if (count == 0) {
    if (counts.numpy != nullptr)
      return PyObject_CallMethod(counts.numpy, "empty", "is", 0, "U1");
    return PyList_New(0);
  }
  int64_t capacity = static_cast<int64_t>(count) * (form.Length(counts.items[0]) + 1);
  if (capacity > INT32_MAX) capacity = INT32_MAX;
  char* buffer = nullptr;
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t needed = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    PyMem_RawFree(buffer);
    buffer = static_cast<char*>(PyMem_RawMalloc(static_cast<size_t>(capacity)));
    if (buffer == nullptr) return PyErr_NoMemory();
    status = DTL_ZERO_ERROR;
    Py_BEGIN_ALLOW_THREADS;
    needed = form.Write(counts.items, static_cast<int32_t>(count), buffer,
                        static_cast<int32_t>(capacity), &status);
    Py_END_ALLOW_THREADS;
    if (status != DTL_BUFFER_OVERFLOW_ERROR) break;
    capacity = needed;
  }
  PyObject* result = nullptr;
  if (DTL_FAILURE(status)) {
    RaiseStatus(state, status, what, nullptr);
  } else {
    result = SplitTexts(counts.numpy, buffer, count);
  }
  PyMem_RawFree(buffer);
  return result;
}

// Counts written as texts: the form's arguments, then the counts.
PyObject* WriteMany(const Signature& signature, Form::Kind kind, const Call& call) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  Form form(kind);
  if (!form.Take(argument.given + 1)) return nullptr;
  return WriteBatch(argument.state, signature.function, argument[0], form);
}

}  // namespace

// ---------------------------------------------------------------------------
// The functions

// A numpy record array has the struct's layout: ten int32 and 16 bytes.
static_assert(sizeof(DtlLocalTime) == 56 && offsetof(DtlLocalTime, abbreviation) == 40,
              "DtlLocalTime is not laid out as local_time_batch's numpy dtype");

PyObject* LocalTimeBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"local_time_batch", 1, 1, "counts"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  ModuleState* state = argument.state;
  Counts counts;
  if (!counts.Take(state, argument[0])) return nullptr;
  const Py_ssize_t count = counts.count;
  Py_buffer view;
  PyObject* array = nullptr;
  DtlLocalTime* locals;
  if (counts.numpy != nullptr) {
    // The library writes straight into the array's records.
    PyObject* dtype = Py_BuildValue(
        "[(ss)(ss)(ss)(ss)(ss)(ss)(ss)(ss)(ss)(ss)(ss)]", "year", "i4", "month", "i4",
        "day", "i4", "hour", "i4", "minute", "i4", "second", "i4", "day_of_week", "i4",
        "day_of_year", "i4", "utc_offset", "i4", "is_dst", "i4", "abbreviation", "S16");
    if (dtype == nullptr) return nullptr;
    array = PyObject_CallMethod(counts.numpy, "empty", "nO", count, dtype);
    Py_DECREF(dtype);
    if (array == nullptr) return nullptr;
    if (PyObject_GetBuffer(array, &view, PyBUF_WRITABLE | PyBUF_C_CONTIGUOUS) != 0) {
      Py_DECREF(array);
      return nullptr;
    }
    locals = static_cast<DtlLocalTime*>(view.buf);
  } else {
    locals = static_cast<DtlLocalTime*>(
        PyMem_RawMalloc(static_cast<size_t>(count + 1) * sizeof(DtlLocalTime)));
    if (locals == nullptr) return PyErr_NoMemory();
  }
  DtlErrorCode status = DTL_ZERO_ERROR;
  Py_BEGIN_ALLOW_THREADS;
  dtl_getLocalTimeBatch(counts.items, static_cast<int32_t>(count), locals, &status);
  Py_END_ALLOW_THREADS;
  PyObject* result = nullptr;
  if (DTL_FAILURE(status)) {
    RaiseStatus(state, status, "local_time_batch", nullptr);
  } else if (array != nullptr) {
    result = Py_NewRef(array);
  } else if ((result = PyList_New(count)) != nullptr) {
    for (Py_ssize_t i = 0; i < count; ++i) {
      PyObject* record = LocalTimeRecord(state, &locals[i]);
      if (record == nullptr) {
        Py_CLEAR(result);
        break;
      }
      PyList_SET_ITEM(result, i, record);
    }
  }
  if (array != nullptr) {
    PyBuffer_Release(&view);
    Py_DECREF(array);
  } else {
    PyMem_RawFree(locals);
  }
  return result;
}

PyObject* ParseDateTimeBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{
      "parse_date_time_batch", 1, 1, "texts", "errors", "locale", "flags"};
  return ReadMany(kSignature, Reader::kLocal, {module, args, nargs, kwnames});
}

PyObject* ParseDateTimeGmtBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"parse_date_time_gmt_batch", 1, 1, "texts",
                                        "errors"};
  return ReadMany(kSignature, Reader::kGmt, {module, args, nargs, kwnames});
}

PyObject* ParseTolvaneDateTimeBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"parse_tolvane_date_time_batch", 1, 1, "texts",
                                        "errors"};
  return ReadMany(kSignature, Reader::kTolvane, {module, args, nargs, kwnames});
}

PyObject* FormatPatternBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"format_pattern_batch", 2, 2, "counts",
                                        "pattern"};
  return WriteMany(kSignature, Form::kPattern, {module, args, nargs, kwnames});
}

PyObject* FormatGmtBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"format_gmt_batch", 2, 2, "counts", "pattern"};
  return WriteMany(kSignature, Form::kGmtPattern, {module, args, nargs, kwnames});
}

PyObject* FormatLocaleBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{
      "format_locale_batch", 1, 3, "counts", "locale", "flags"};
  return WriteMany(kSignature, Form::kLocale, {module, args, nargs, kwnames});
}

PyObject* FormatTolvaneBatch(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"format_tolvane_batch", 1, 1, "counts"};
  return WriteMany(kSignature, Form::kTolvane, {module, args, nargs, kwnames});
}

}  // namespace dtlpy
