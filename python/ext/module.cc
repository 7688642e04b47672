// datetimelib._datetimelib: the package's functions, written against the
// CPython C API over the C interface (datetimelib.h).
//
// Every public function of the package is here; datetimelib/_types.py defines
// the classes they return and raise (Status, DateTimeError, LocalFields, ...),
// which this module imports when it is executed and keeps in its state.
//
// The module keeps no state of its own beyond its module state (PEP 489
// multi-phase initialisation): the classes above, the datetime C API and a
// dict of timezone objects by UTC offset. It declares that it runs without the
// GIL where Python has a free-threaded build: the library may be called from
// many threads at once, and the dict is the only state that changes.
//
// Batch calls copy what they read out of Python objects first, then call the
// library with the GIL released. numpy arrays are read and written through the
// buffer protocol, so numpy is needed neither to build nor to import the module.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <datetime.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

#include "datetimelib.h"

namespace {

// ---------------------------------------------------------------------------
// Module state

struct ModuleState {
  PyDateTime_CAPI* datetime_api;
  PyObject* status_type;        // datetimelib.Status
  PyObject* error_type;         // datetimelib.DateTimeError
  PyObject* local_fields_type;  // datetimelib.LocalFields
  PyObject* local_time_type;    // datetimelib.LocalTime
  PyObject* dst_dates_type;     // datetimelib.DSTDates
  PyObject* zones;              // {offset in seconds: datetime.timezone}
  PyObject* str_utcoffset;
  PyObject* str_numpy;
};

ModuleState* StateOf(PyObject* module) {
  return static_cast<ModuleState*>(PyModule_GetState(module));
}

constexpr int64_t kMinSeconds = INT32_MIN;
constexpr int64_t kMaxSeconds = INT32_MAX;
// A zone has a handful of offsets; a process that wanders through many zones
// starts the dict afresh past this many.
constexpr Py_ssize_t kMaxZones = 64;

// ---------------------------------------------------------------------------
// Arguments
//
// Functions take METH_FASTCALL | METH_KEYWORDS arguments, matched to their
// names here: no tuple or dict is made for a call without keywords.

struct Signature {
  static constexpr int kMost = 6;  // from_local_fields' fields

  const char* function;
  int required;    // the first `required` have no default
  int positional;  // the first `positional` may be given by position
  int total;       // parameters
  const char* names[kMost];

  template <typename... Names>
  constexpr Signature(const char* function_name, int required_count, int positional_count,
                      Names... parameter_names)
      : function(function_name),
        required(required_count),
        positional(positional_count),
        total(static_cast<int>(sizeof...(Names))),
        names{parameter_names...} {
    static_assert(sizeof...(Names) <= kMost, "Signature::kMost is too small");
  }
};

// A METH_FASTCALL | METH_KEYWORDS call as CPython makes it.
struct Call {
  PyObject* module;
  PyObject* const* args;
  Py_ssize_t nargs;
  PyObject* kwnames;
};

// A call's arguments in the order of its signature (nullptr where left out),
// and the state of the module called.
struct Arguments {
  ModuleState* state;
  PyObject* given[Signature::kMost];

  PyObject* operator[](int index) const { return given[index]; }
};

bool Parse(const Signature& signature, const Call& call, Arguments* out) {
  const Py_ssize_t nargs = call.nargs;
  if (nargs > signature.positional) {
    PyErr_Format(PyExc_TypeError,
                 "%s() takes at most %d positional arguments (%zd given)",
                 signature.function, signature.positional, nargs);
    return false;
  }
  PyObject** given = out->given;
  for (int i = 0; i < Signature::kMost; ++i)
    given[i] = i < nargs ? call.args[i] : nullptr;
  if (call.kwnames != nullptr) {
    Py_ssize_t keywords = PyTuple_GET_SIZE(call.kwnames);
    for (Py_ssize_t k = 0; k < keywords; ++k) {
      PyObject* name = PyTuple_GET_ITEM(call.kwnames, k);
      int found = -1;
      for (int i = 0; i < signature.total; ++i) {
        if (PyUnicode_CompareWithASCIIString(name, signature.names[i]) == 0) {
          found = i;
          break;
        }
      }
      if (found < 0) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'",
                     signature.function, name);
        return false;
      }
      if (given[found] != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'",
                     signature.function, signature.names[found]);
        return false;
      }
      given[found] = call.args[nargs + k];
    }
  }
  for (int i = 0; i < signature.required; ++i) {
    if (given[i] == nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'",
                   signature.function, signature.names[i]);
      return false;
    }
  }
  out->state = StateOf(call.module);
  return true;
}

// `object` as a C long within [low, high], or OverflowError naming `what`.
bool RangedLong(PyObject* object, long low, long high, const char* what, long* out) {
  PyObject* number;
  if (PyLong_Check(object)) {
    number = Py_NewRef(object);
  } else {
    number = PyNumber_Index(object);  // TypeError for a float or a str
    if (number == nullptr) return false;
  }
  int overflow = 0;
  long value = PyLong_AsLongAndOverflow(number, &overflow);
  if (value == -1 && PyErr_Occurred()) {
    Py_DECREF(number);
    return false;
  }
  if (overflow != 0 || value < low || value > high) {
    PyErr_Format(PyExc_OverflowError, "%s %S is outside %ld..%ld", what, number, low,
                 high);
    Py_DECREF(number);
    return false;
  }
  Py_DECREF(number);
  *out = value;
  return true;
}

bool FieldFrom(PyObject* object, long* out) {
  return RangedLong(object, LONG_MIN, LONG_MAX, "field", out);
}

bool IdentifierFrom(PyObject* object, uint32_t* out) {
  long value;
  if (!RangedLong(object, 0, static_cast<long>(UINT32_MAX), "identifier", &value)) {
    return false;
  }
  *out = static_cast<uint32_t>(value);
  return true;
}

bool YearFrom(PyObject* object, int32_t* out) {
  long value;
  if (!RangedLong(object, kMinSeconds, kMaxSeconds, "year", &value)) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year =
      (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

int64_t FloorDivide(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
    --quotient;
  }
  return quotient;
}

PyObject* RaiseStatus(ModuleState* state, DtlErrorCode code, const char* what,
                      PyObject* given, Py_ssize_t index = -1);

// The count of a datetime: an aware one by its instant, its microseconds dropped
// toward the past; a naive one as local time, read as the field constructor
// reads it.
bool CountOfDatetime(ModuleState* state, PyObject* moment, int32_t* out) {
  PyObject* offset = PyObject_CallMethodNoArgs(moment, state->str_utcoffset);
  if (offset == nullptr) return false;
  const int year = PyDateTime_GET_YEAR(moment);
  const int month = PyDateTime_GET_MONTH(moment);
  const int day = PyDateTime_GET_DAY(moment);
  const int hour = PyDateTime_DATE_GET_HOUR(moment);
  const int minute = PyDateTime_DATE_GET_MINUTE(moment);
  const int second = PyDateTime_DATE_GET_SECOND(moment);
  if (offset == Py_None) {
    Py_DECREF(offset);
    DtlErrorCode status = DTL_ZERO_ERROR;
    int32_t seconds =
        dtl_fromLocalFields(year, month, day, hour, minute, second, &status);
    if (DTL_FAILURE(status)) {
      RaiseStatus(state, status, "from_datetime", moment);
      return false;
    }
    *out = seconds;
    return true;
  }
  if (!PyObject_TypeCheck(offset, state->datetime_api->DeltaType)) {
    PyErr_SetString(PyExc_TypeError, "utcoffset() did not return a timedelta");
    Py_DECREF(offset);
    return false;
  }
  const int64_t offset_microseconds =
      (static_cast<int64_t>(PyDateTime_DELTA_GET_DAYS(offset)) * 86400 +
       PyDateTime_DELTA_GET_SECONDS(offset)) *
          1000000 +
      PyDateTime_DELTA_GET_MICROSECONDS(offset);
  Py_DECREF(offset);
  const int64_t wall_microseconds =
      ((DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 * 1000000 +
      static_cast<int64_t>(second) * 1000000 + PyDateTime_DATE_GET_MICROSECOND(moment);
  const int64_t seconds = FloorDivide(wall_microseconds - offset_microseconds, 1000000);
  if (seconds < kMinSeconds || seconds > kMaxSeconds) {
    PyErr_Format(PyExc_OverflowError,
                 "%R is outside the range of a seconds count (a signed 32-bit number)",
                 moment);
    return false;
  }
  *out = static_cast<int32_t>(seconds);
  return true;
}

// A seconds count from an int (or any integer with __index__) or a datetime.
bool CountFrom(ModuleState* state, PyObject* object, int32_t* out) {
  if (PyLong_CheckExact(object)) {
    int overflow = 0;
    long value = PyLong_AsLongAndOverflow(object, &overflow);
    if (overflow == 0 && value >= kMinSeconds && value <= kMaxSeconds) {
      *out = static_cast<int32_t>(value);
      return true;
    }
  } else if (PyObject_TypeCheck(object, state->datetime_api->DateTimeType)) {
    return CountOfDatetime(state, object, out);
  } else if (!PyLong_Check(object) && !PyIndex_Check(object)) {
    PyErr_Format(PyExc_TypeError,
                 "a seconds count must be an int or a datetime, not %.100s",
                 Py_TYPE(object)->tp_name);
    return false;
  }
  long value;
  if (!RangedLong(object, kMinSeconds, kMaxSeconds, "seconds count", &value))
    return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// ---------------------------------------------------------------------------
// Statuses

// Raises the exception of a status, and gives nullptr (as PyErr_Format does).
PyObject* RaiseStatus(ModuleState* state, DtlErrorCode code, const char* what,
                      PyObject* given, Py_ssize_t index) {
  if (code == DTL_MEMORY_ALLOCATION_ERROR) {
    PyErr_Format(PyExc_MemoryError, "%s: the library ran out of memory", what);
    return nullptr;
  }
  const char* reason = code == DTL_OUT_OF_RANGE_ERROR ? "outside 1970-01-01..2038-01-18"
                       : code == DTL_INVALID_ERROR    ? "unreadable"
                                                      : "refused";
  PyObject* message;
  if (given == nullptr) {
    message = PyUnicode_FromFormat("%s: %s (%s)", what, dtl_errorName(code), reason);
  } else if (index >= 0) {
    message = PyUnicode_FromFormat("item %zd: %s(%R): %s (%s)", index, what, given,
                                   dtl_errorName(code), reason);
  } else {
    message =
        PyUnicode_FromFormat("%s(%R): %s (%s)", what, given, dtl_errorName(code), reason);
  }
  if (message == nullptr) return nullptr;
  PyObject* status =
      PyObject_CallFunction(state->status_type, "i", static_cast<int>(code));
  if (status == nullptr) {
    Py_DECREF(message);
    return nullptr;
  }
  PyObject* error =
      PyObject_CallFunctionObjArgs(state->error_type, message, status, nullptr);
  Py_DECREF(message);
  Py_DECREF(status);
  if (error == nullptr) return nullptr;
  PyErr_SetObject(state->error_type, error);
  Py_DECREF(error);
  return nullptr;
}

// The count of a reader or the field constructor, or its exception; `given`
// is built only on failure.
template <typename Given>
PyObject* CountOrRaise(ModuleState* state, int32_t seconds, DtlErrorCode status,
                       const char* what, Given given) {
  if (DTL_SUCCESS(status)) return PyLong_FromLong(seconds);
  PyObject* arguments = given();
  if (arguments == nullptr) return nullptr;
  RaiseStatus(state, status, what, arguments);
  Py_DECREF(arguments);
  return nullptr;
}

// ---------------------------------------------------------------------------
// Texts

// A text the library reads: a str as UTF-8 (bytes that are not UTF-8 kept as
// surrogate escapes, made into `*keep`), bytes as they are.
bool TextFrom(PyObject* object, const char** data, PyObject** keep) {
  Py_ssize_t size;
  const char* text;
  if (PyUnicode_Check(object)) {
    if (PyUnicode_IS_COMPACT_ASCII(object)) {
      text = static_cast<const char*>(PyUnicode_DATA(object));
      size = PyUnicode_GET_LENGTH(object);
    } else {
      text = PyUnicode_AsUTF8AndSize(object, &size);
      if (text == nullptr) {
        if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return false;
        PyErr_Clear();
        *keep = PyUnicode_AsEncodedString(object, "utf-8", "surrogateescape");
        if (*keep == nullptr) return false;
        text = PyBytes_AS_STRING(*keep);
        size = PyBytes_GET_SIZE(*keep);
      }
    }
  } else if (PyBytes_Check(object)) {
    text = PyBytes_AS_STRING(object);
    size = PyBytes_GET_SIZE(object);
  } else {
    PyErr_Format(PyExc_TypeError, "a text must be str or bytes, not %.100s",
                 Py_TYPE(object)->tp_name);
    return false;
  }
  if (std::strlen(text) != static_cast<size_t>(size)) {
    PyErr_SetString(PyExc_ValueError, "embedded null character");
    Py_CLEAR(*keep);
    return false;
  }
  *data = text;
  return true;
}

PyObject* Decode(const char* text, Py_ssize_t length) {
  return PyUnicode_DecodeUTF8(text, length, "surrogateescape");
}

// Calls `write(buffer, capacity, status)` into a buffer on the stack, again into
// one of the text's length when it did not fit, and gives the text as a str.
template <typename Write>
PyObject* WriteText(ModuleState* state, const char* what, Write write) {
  char stack[128];
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t length = write(stack, static_cast<int32_t>(sizeof stack), &status);
  if (status == DTL_BUFFER_OVERFLOW_ERROR) {
    char* heap = static_cast<char*>(PyMem_Malloc(static_cast<size_t>(length) + 1));
    if (heap == nullptr) return PyErr_NoMemory();
    status = DTL_ZERO_ERROR;
    length = write(heap, length + 1, &status);
    PyObject* text = DTL_FAILURE(status) ? nullptr : Decode(heap, length);
    PyMem_Free(heap);
    if (DTL_FAILURE(status)) RaiseStatus(state, status, what, nullptr);
    return text;
  }
  if (DTL_FAILURE(status)) {
    RaiseStatus(state, status, what, nullptr);
    return nullptr;
  }
  return Decode(stack, length);
}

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

// A locale and format flags, each as given or its default.
bool LocaleArguments(PyObject* locale_argument, PyObject* flags_argument,
                     uint32_t* locale, uint32_t* flags) {
  *locale = DTL_LOCALE_USER_DEFAULT;
  *flags = DTL_FORMAT_DATE_AND_TIME;
  return (locale_argument == nullptr || IdentifierFrom(locale_argument, locale)) &&
         (flags_argument == nullptr || IdentifierFrom(flags_argument, flags));
}

// What texts are read as: local time (in a named locale's forms where one is
// given), UTC, or a date as a person types it; one text or a batch.
struct Reader {
  enum Kind { kLocal, kGmt, kTolvane };

  const char* what;
  Kind kind;
  bool by_locale = false;
  uint32_t flags = 0;
  uint32_t locale = 0;

  // Local time's locale and flags: a locale of None (or none) is the process's,
  // and flags, which only a named locale reads, are checked all the same.
  bool Take(PyObject* locale_argument, PyObject* flags_argument) {
    if (kind != kLocal) return true;
    if (locale_argument != nullptr && locale_argument != Py_None) {
      by_locale = true;
      return LocaleArguments(locale_argument, flags_argument, &locale, &flags);
    }
    uint32_t unused;
    return flags_argument == nullptr || IdentifierFrom(flags_argument, &unused);
  }

  int32_t Read(const char* text, DtlErrorCode* status) const {
    switch (kind) {
      case kLocal:
        return by_locale ? dtl_parseDateTimeLocale(text, flags, locale, status)
                         : dtl_parseDateTime(text, status);
      case kGmt:
        return dtl_parseDateTimeGMT(text, status);
      case kTolvane:
        return dtl_parseTolvaneDateTime(text, status);
    }
    return 0;
  }

  void Read(const char* const* texts, int32_t count, int32_t* seconds,
            DtlErrorCode* statuses, DtlErrorCode* status) const {
    switch (kind) {
      case kLocal:
        if (by_locale) {
          dtl_parseDateTimeLocaleBatch(texts, count, flags, locale, seconds, statuses,
                                       status);
        } else {
          dtl_parseDateTimeBatch(texts, count, seconds, statuses, status);
        }
        return;
      case kGmt:
        dtl_parseDateTimeGMTBatch(texts, count, seconds, statuses, status);
        return;
      case kTolvane:
        dtl_parseTolvaneDateTimeBatch(texts, count, seconds, statuses, status);
        return;
    }
  }
};

// What counts are written as: a strftime pattern in local time or UTC, a
// locale's form, or the compact form; one count or a batch.
struct Form {
  enum Kind { kPattern, kGmtPattern, kLocale, kTolvane };

  Kind kind;
  const char* pattern = nullptr;
  PyObject* keep = nullptr;  // the pattern re-encoded, when it had to be
  uint32_t locale = DTL_LOCALE_USER_DEFAULT;
  uint32_t flags = DTL_FORMAT_DATE_AND_TIME;

  explicit Form(Kind form_kind) : kind(form_kind) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  ~Form() { Py_XDECREF(keep); }

  // The arguments after the count or counts: a pattern, or a locale and flags.
  bool Take(PyObject* const* argument) {
    switch (kind) {
      case kPattern:
      case kGmtPattern:
        return TextFrom(argument[0], &pattern, &keep);
      case kLocale:
        return LocaleArguments(argument[0], argument[1], &locale, &flags);
      case kTolvane:
        return true;
    }
    return true;
  }

  int32_t Write(int32_t seconds, char* buffer, int32_t capacity,
                DtlErrorCode* status) const {
    switch (kind) {
      case kPattern:
        return dtl_format(seconds, pattern, buffer, capacity, status);
      case kGmtPattern:
        return dtl_formatGMT(seconds, pattern, buffer, capacity, status);
      case kLocale:
        return dtl_formatLocale(seconds, flags, locale, buffer, capacity, status);
      case kTolvane:
        return dtl_formatTolvane(seconds, buffer, capacity, status);
    }
    return 0;
  }

  int32_t Write(const int32_t* items, int32_t count, char* buffer, int32_t capacity,
                DtlErrorCode* status) const {
    switch (kind) {
      case kPattern:
        return dtl_formatBatch(items, count, pattern, buffer, capacity, status);
      case kGmtPattern:
        return dtl_formatGMTBatch(items, count, pattern, buffer, capacity, status);
      case kLocale:
        return dtl_formatLocaleBatch(items, count, flags, locale, buffer, capacity,
                                     status);
      case kTolvane:
        return dtl_formatTolvaneBatch(items, count, buffer, capacity, status);
    }
    return 0;
  }

  // The length of one text, from which a batch's buffer is sized.
  int32_t Length(int32_t seconds) const {
    if (kind == kTolvane) return 20;
    DtlErrorCode status = DTL_ZERO_ERROR;
    return Write(seconds, nullptr, 0, &status);
  }
};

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

// Copies fixed-width items into NUL-ended C strings, one after the other, into
// `out` (room for four bytes a code point and a NUL an item): bytes ('S') as
// they are, code points ('U') as UTF-8 with surrogate escapes back to their
// bytes. Returns false for a code point it cannot write (a lone surrogate
// outside the escapes) or a NUL inside a text, with `*bad` its item.
bool PackFixedWidth(const char* data, Py_ssize_t count, Py_ssize_t width, bool wide,
                    bool swapped, char* out, const char** pointers, Py_ssize_t* bad) {
  for (Py_ssize_t i = 0; i < count; ++i) {
    pointers[i] = out;
    Py_ssize_t end = width;
    if (wide) {
      const char* item = data + i * width * 4;
      auto code_at = [&](Py_ssize_t k) {
        uint32_t code;
        std::memcpy(&code, item + k * 4, sizeof code);
        return swapped ? __builtin_bswap32(code) : code;
      };
      while (end > 0 && code_at(end - 1) == 0) --end;  // numpy pads with NULs
      if (!swapped) {
        // Most texts are ASCII: narrowed in one pass the compiler vectorises,
        // then checked for a NUL (the smallest code) and for a code beyond ASCII
        // (the bits of all of them), which the loop below writes as UTF-8.
        uint32_t smallest = UINT32_MAX;
        uint32_t bits = 0;
        for (Py_ssize_t k = 0; k < end; ++k) {
          uint32_t code;
          std::memcpy(&code, item + k * 4, sizeof code);
          smallest = code < smallest ? code : smallest;
          bits |= code;
          out[k] = static_cast<char>(code);
        }
        if (bits < 0x80 && (end == 0 || smallest != 0)) {
          out += end;
          *out++ = '\0';
          continue;
        }
      }
      for (Py_ssize_t k = 0; k < end; ++k) {
        uint32_t code = code_at(k);
        if (code < 0x80) {
          if (code == 0) {
            *bad = i;
            return false;
          }
          *out++ = static_cast<char>(code);
        } else if (code < 0x800) {
          *out++ = static_cast<char>(0xC0 | (code >> 6));
          *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code >= 0xDC80 && code <= 0xDCFF) {
          *out++ = static_cast<char>(code - 0xDC00);  // surrogate escape
        } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
          *bad = i;
          return false;
        } else if (code < 0x10000) {
          *out++ = static_cast<char>(0xE0 | (code >> 12));
          *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
          *out++ = static_cast<char>(0xF0 | (code >> 18));
          *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
          *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
      }
    } else {
      const char* item = data + i * width;
      while (end > 0 && item[end - 1] == '\0') --end;
      if (std::memchr(item, '\0', static_cast<size_t>(end)) != nullptr) {
        *bad = i;
        return false;
      }
      std::memcpy(out, item, static_cast<size_t>(end));
      out += end;
    }
    *out++ = '\0';
  }
  return true;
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

// ---------------------------------------------------------------------------
// The shapes of the calls
//
// Each function of the package is one of these, given its signature and the
// library functions it calls.

// A NamedTuple of the package made as tuple.__new__ makes it, without a call
// into Python; `values` are stolen.
PyObject* MakeRecord(PyObject* type, PyObject** values, Py_ssize_t count) {
  auto* record_type = reinterpret_cast<PyTypeObject*>(type);
  PyObject* record = record_type->tp_alloc(record_type, count);
  for (Py_ssize_t i = 0; i < count; ++i) {
    if (record == nullptr || values[i] == nullptr) {
      for (Py_ssize_t k = i; k < count; ++k) Py_XDECREF(values[k]);
      Py_XDECREF(record);
      return nullptr;
    }
    PyTuple_SET_ITEM(record, i, values[i]);
  }
  return record;
}

// A question of no arguments, its answer boxed, or its status raised.
template <typename Answer, typename Box>
PyObject* Ask(PyObject* module, const char* what, Answer (*ask)(DtlErrorCode*), Box box) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  const Answer answer = ask(&status);
  if (DTL_FAILURE(status)) return RaiseStatus(StateOf(module), status, what, nullptr);
  return box(answer);
}

// Calendar fields into a count, with `ask(fields, status)`: fields left out
// are 0, and a refusal names every field.
template <typename AskFields>
PyObject* CountOfFields(const Signature& signature, const Call& call, AskFields ask) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  long fields[Signature::kMost] = {};
  for (int i = 0; i < signature.total; ++i) {
    if (argument[i] != nullptr && !FieldFrom(argument[i], &fields[i])) return nullptr;
  }
  DtlErrorCode status = DTL_ZERO_ERROR;
  const int32_t seconds = ask(fields, &status);
  return CountOrRaise(argument.state, seconds, status, signature.function,
                      [&]() -> PyObject* {
                        PyObject* given = PyTuple_New(signature.total);
                        for (int i = 0; given != nullptr && i < signature.total; ++i) {
                          PyObject* field = PyLong_FromLong(fields[i]);
                          if (field == nullptr)
                            Py_CLEAR(given);
                          else
                            PyTuple_SET_ITEM(given, i, field);
                        }
                        return given;
                      });
}

// A count into a record of its local fields.
template <typename Fields>
PyObject* RecordOfCount(const Signature& signature, const Call& call,
                        void (*ask)(int32_t, Fields*, DtlErrorCode*),
                        PyObject* (*record)(ModuleState*, Fields*)) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  int32_t seconds;
  if (!CountFrom(argument.state, argument[0], &seconds)) return nullptr;
  Fields fields;
  DtlErrorCode status = DTL_ZERO_ERROR;
  ask(seconds, &fields, &status);
  if (DTL_FAILURE(status)) {
    return RaiseStatus(argument.state, status, signature.function, nullptr);
  }
  return record(argument.state, &fields);
}

// A count written as a text: the count, then the form's arguments.
PyObject* WriteOne(const Signature& signature, Form::Kind kind, const Call& call) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  int32_t seconds;
  if (!CountFrom(argument.state, argument[0], &seconds)) return nullptr;
  Form form(kind);
  if (!form.Take(argument.given + 1)) return nullptr;
  return WriteText(argument.state, signature.function,
                   [&](char* buffer, int32_t capacity, DtlErrorCode* status) {
                     return form.Write(seconds, buffer, capacity, status);
                   });
}

// Counts written as texts: the form's arguments, then the counts.
PyObject* WriteMany(const Signature& signature, Form::Kind kind, const Call& call) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  Form form(kind);
  if (!form.Take(argument.given + 1)) return nullptr;
  return WriteBatch(argument.state, signature.function, argument[0], form);
}

// A text read as a count: (text, locale, flags), the locale's arguments first.
PyObject* ReadOne(const Signature& signature, Reader::Kind kind, const Call& call) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  Reader reader{signature.function, kind};
  if (!reader.Take(argument[1], argument[2])) return nullptr;
  PyObject* keep = nullptr;
  const char* text;
  if (!TextFrom(argument[0], &text, &keep)) return nullptr;
  DtlErrorCode status = DTL_ZERO_ERROR;
  const int32_t seconds = reader.Read(text, &status);
  Py_XDECREF(keep);
  return CountOrRaise(argument.state, seconds, status, signature.function,
                      [&] { return Py_NewRef(argument[0]); });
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

// A directory, or None for no table (`*folder` stays nullptr).
bool DirectoryFrom(PyObject* given, PyObject** folder) {
  *folder = nullptr;
  if (given == Py_None) return true;
  return PyUnicode_FSConverter(given, folder) != 0;
}

// The daylight-saving dates of a year, with `answer(state, what, directory,
// year)`: (year), or (directory, year) where the dates may come from a table.
PyObject* AskDst(const Signature& signature, const Call& call,
                 PyObject* (*answer)(ModuleState*, const char*, const char*, int32_t)) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  const bool by_table = signature.total == 2;
  PyObject* folder = nullptr;
  if (by_table && !DirectoryFrom(argument[0], &folder)) return nullptr;
  int32_t year;
  PyObject* dates = nullptr;
  if (YearFrom(argument[by_table ? 1 : 0], &year)) {
    dates = answer(argument.state, signature.function,
                   folder == nullptr ? nullptr : PyBytes_AS_STRING(folder), year);
  }
  Py_XDECREF(folder);
  return dates;
}

// ---------------------------------------------------------------------------
// Values and fields

#define ARGUMENTS \
  PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames

PyObject* GetTickCount(PyObject* module, PyObject* /*unused*/) {
  return Ask(module, "get_tick_count", dtl_getTickCount, PyLong_FromLong);
}

PyObject* FromLocalFields(ARGUMENTS) {
  static constexpr Signature kSignature{
      "from_local_fields", 3, 6, "year", "month", "day", "hour", "minute", "second"};
  return CountOfFields(kSignature, {module, args, nargs, kwnames},
                       [](const long* f, DtlErrorCode* status) {
                         return dtl_fromLocalFields(f[0], f[1], f[2], f[3], f[4], f[5],
                                                    status);
                       });
}

PyObject* LocalFieldsRecord(ModuleState* state, DtlFields* fields) {
  PyObject* values[8] = {
      PyLong_FromLong(fields->year),      PyLong_FromLong(fields->month),
      PyLong_FromLong(fields->day),       PyLong_FromLong(fields->hour),
      PyLong_FromLong(fields->minute),    PyLong_FromLong(fields->second),
      PyLong_FromLong(fields->dayOfWeek), PyLong_FromLong(fields->dayOfYear)};
  return MakeRecord(state->local_fields_type, values, 8);
}

PyObject* LocalFields(ARGUMENTS) {
  static constexpr Signature kSignature{"local_fields", 1, 1, "seconds"};
  return RecordOfCount(kSignature, {module, args, nargs, kwnames}, dtl_getLocalFields,
                       LocalFieldsRecord);
}

// A LocalTime of the package from the library's struct.
PyObject* LocalTimeRecord(ModuleState* state, DtlLocalTime* local) {
  local->abbreviation[sizeof local->abbreviation - 1] = '\0';
  PyObject* values[11] = {
      PyLong_FromLong(local->year),
      PyLong_FromLong(local->month),
      PyLong_FromLong(local->day),
      PyLong_FromLong(local->hour),
      PyLong_FromLong(local->minute),
      PyLong_FromLong(local->second),
      PyLong_FromLong(local->dayOfWeek),
      PyLong_FromLong(local->dayOfYear),
      PyLong_FromLong(local->utcOffset),
      PyBool_FromLong(local->isDst),
      Decode(local->abbreviation,
             static_cast<Py_ssize_t>(std::strlen(local->abbreviation)))};
  return MakeRecord(state->local_time_type, values, 11);
}

PyObject* LocalTime(ARGUMENTS) {
  static constexpr Signature kSignature{"local_time", 1, 1, "seconds"};
  return RecordOfCount(kSignature, {module, args, nargs, kwnames}, dtl_getLocalTime,
                       LocalTimeRecord);
}

// A numpy record array has the struct's layout: ten int32 and 16 bytes.
static_assert(sizeof(DtlLocalTime) == 56 && offsetof(DtlLocalTime, abbreviation) == 40,
              "DtlLocalTime is not laid out as local_time_batch's numpy dtype");

PyObject* LocalTimeBatch(ARGUMENTS) {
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

PyObject* IsLeapYear(ARGUMENTS) {
  static constexpr Signature kSignature{"is_leap_year", 1, 1, "year"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  long year;
  if (!FieldFrom(argument[0], &year)) return nullptr;
  return PyBool_FromLong(dtl_isLeapYear(year));
}

PyObject* GetDaysInMonth(ARGUMENTS) {
  static constexpr Signature kSignature{"get_days_in_month", 2, 2, "year", "month"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  long year, month;
  if (!FieldFrom(argument[0], &year) || !FieldFrom(argument[1], &month)) return nullptr;
  return PyLong_FromLong(dtl_getDaysInMonth(year, month));
}

PyObject* GetWeekStartDate(ARGUMENTS) {
  static constexpr Signature kSignature{
      "get_week_start_date", 3, 3, "year", "month", "day"};
  return CountOfFields(kSignature, {module, args, nargs, kwnames},
                       [](const long* f, DtlErrorCode* status) {
                         return dtl_getWeekStartDate(f[0], f[1], f[2], status);
                       });
}

PyObject* GetWeekEndDate(ARGUMENTS) {
  static constexpr Signature kSignature{
      "get_week_end_date", 3, 3, "year", "month", "day"};
  return CountOfFields(kSignature, {module, args, nargs, kwnames},
                       [](const long* f, DtlErrorCode* status) {
                         return dtl_getWeekEndDate(f[0], f[1], f[2], status);
                       });
}

// The fixed timezone of an offset, kept in the module's dict.
PyObject* ZoneOf(ModuleState* state, int64_t offset) {
  PyObject* key = PyLong_FromLongLong(offset);
  if (key == nullptr) return nullptr;
#if PY_VERSION_HEX >= 0x030D0000
  // A strong reference from the start: without the GIL another thread may
  // clear the dict between a lookup and an incref.
  PyObject* zone = nullptr;
  if (PyDict_GetItemRef(state->zones, key, &zone) != 0) {
    Py_DECREF(key);
    return zone;
  }
#else
  PyObject* zone = PyDict_GetItemWithError(state->zones, key);
  if (zone != nullptr || PyErr_Occurred()) {
    Py_DECREF(key);
    return zone == nullptr ? nullptr : Py_NewRef(zone);
  }
#endif
  PyObject* delta = state->datetime_api->Delta_FromDelta(
      0, static_cast<int>(offset), 0, 1, state->datetime_api->DeltaType);
  zone = delta == nullptr ? nullptr
                          : state->datetime_api->TimeZone_FromTimeZone(delta, nullptr);
  Py_XDECREF(delta);
  if (zone != nullptr) {
    if (PyDict_GET_SIZE(state->zones) >= kMaxZones) PyDict_Clear(state->zones);
    if (PyDict_SetItem(state->zones, key, zone) != 0) Py_CLEAR(zone);
  }
  Py_DECREF(key);
  return zone;
}

PyObject* ToDatetime(ARGUMENTS) {
  static constexpr Signature kSignature{"to_datetime", 1, 2, "seconds", "tz"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  ModuleState* state = argument.state;
  int32_t seconds;
  if (!CountFrom(state, argument[0], &seconds)) return nullptr;
  PyDateTime_CAPI* api = state->datetime_api;
  if (argument[1] != nullptr && argument[1] != Py_None) {
    PyObject* number = PyLong_FromLong(seconds);
    if (number == nullptr) return nullptr;
    PyObject* call = PyTuple_Pack(2, number, argument[1]);
    Py_DECREF(number);
    if (call == nullptr) return nullptr;
    PyObject* moment = api->DateTime_FromTimestamp(
        reinterpret_cast<PyObject*>(api->DateTimeType), call, nullptr);
    Py_DECREF(call);
    return moment;
  }
  DtlFields fields;
  DtlErrorCode status = DTL_ZERO_ERROR;
  dtl_getLocalFields(seconds, &fields, &status);
  if (DTL_FAILURE(status)) return RaiseStatus(state, status, "to_datetime", nullptr);
  // A datetime has no second 60: an inserted leap second is the last
  // microsecond of its minute, with the offset of the second before it.
  const bool leap = fields.second == 60;
  const long second = leap ? 59 : fields.second;
  // The offset is the wall time less the count, so that the datetime's
  // timestamp() is the count, in right/ zones too.
  const int64_t wall =
      ((DaysFromCivil(fields.year, fields.month, fields.day) * 24 + fields.hour) * 60 +
       fields.minute) *
          60 +
      second + (leap ? 1 : 0);
  PyObject* zone = ZoneOf(state, wall - seconds);
  if (zone == nullptr) return nullptr;
  PyObject* moment = api->DateTime_FromDateAndTimeAndFold(
      static_cast<int>(fields.year), static_cast<int>(fields.month),
      static_cast<int>(fields.day), static_cast<int>(fields.hour),
      static_cast<int>(fields.minute), static_cast<int>(second), leap ? 999999 : 0, zone,
      0, api->DateTimeType);
  Py_DECREF(zone);
  return moment;
}

PyObject* FromDatetime(ARGUMENTS) {
  static constexpr Signature kSignature{"from_datetime", 1, 1, "moment"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  ModuleState* state = argument.state;
  if (!PyObject_TypeCheck(argument[0], state->datetime_api->DateTimeType)) {
    PyErr_Format(PyExc_TypeError, "from_datetime() takes a datetime, not %.100s",
                 Py_TYPE(argument[0])->tp_name);
    return nullptr;
  }
  int32_t seconds;
  if (!CountOfDatetime(state, argument[0], &seconds)) return nullptr;
  return PyLong_FromLong(seconds);
}

PyObject* FromTimestamp(ARGUMENTS) {
  static constexpr Signature kSignature{"from_timestamp", 1, 1, "timestamp"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  ModuleState* state = argument.state;
  PyObject* given = argument[0];
  if (PyLong_Check(given)) {
    int32_t seconds;
    if (!CountFrom(state, given, &seconds)) return nullptr;
    return PyLong_FromLong(seconds);
  }
  double timestamp = PyFloat_AsDouble(given);
  if (timestamp == -1.0 && PyErr_Occurred()) return nullptr;
  if (std::isnan(timestamp)) {
    PyErr_SetString(PyExc_ValueError, "a NaN timestamp has no seconds count");
    return nullptr;
  }
  const double floor = std::floor(timestamp);
  if (!(floor >= static_cast<double>(kMinSeconds) &&
        floor <= static_cast<double>(kMaxSeconds))) {
    PyErr_Format(PyExc_OverflowError,
                 "timestamp %R is outside the range of a seconds count", given);
    return nullptr;
  }
  return PyLong_FromLong(static_cast<long>(floor));
}

// ---------------------------------------------------------------------------
// Writers and readers

PyObject* FormatPattern(ARGUMENTS) {
  static constexpr Signature kSignature{"format_pattern", 2, 2, "seconds", "pattern"};
  return WriteOne(kSignature, Form::kPattern, {module, args, nargs, kwnames});
}

PyObject* FormatGmt(ARGUMENTS) {
  static constexpr Signature kSignature{"format_gmt", 2, 2, "seconds", "pattern"};
  return WriteOne(kSignature, Form::kGmtPattern, {module, args, nargs, kwnames});
}

PyObject* FormatLocale(ARGUMENTS) {
  static constexpr Signature kSignature{"format_locale", 1,        3,
                                        "seconds",       "locale", "flags"};
  return WriteOne(kSignature, Form::kLocale, {module, args, nargs, kwnames});
}

PyObject* FormatTolvane(ARGUMENTS) {
  static constexpr Signature kSignature{"format_tolvane", 1, 1, "seconds"};
  return WriteOne(kSignature, Form::kTolvane, {module, args, nargs, kwnames});
}

PyObject* ParseDateTime(ARGUMENTS) {
  static constexpr Signature kSignature{"parse_date_time", 1,      3, "text",
                                        "locale",          "flags"};
  return ReadOne(kSignature, Reader::kLocal, {module, args, nargs, kwnames});
}

PyObject* ParseDateTimeGmt(ARGUMENTS) {
  static constexpr Signature kSignature{"parse_date_time_gmt", 1, 1, "text"};
  return ReadOne(kSignature, Reader::kGmt, {module, args, nargs, kwnames});
}

PyObject* ParseTolvaneDateTime(ARGUMENTS) {
  static constexpr Signature kSignature{"parse_tolvane_date_time", 1, 1, "text"};
  return ReadOne(kSignature, Reader::kTolvane, {module, args, nargs, kwnames});
}

PyObject* ParseDateTimeBatch(ARGUMENTS) {
  static constexpr Signature kSignature{
      "parse_date_time_batch", 1, 1, "texts", "errors", "locale", "flags"};
  return ReadMany(kSignature, Reader::kLocal, {module, args, nargs, kwnames});
}

PyObject* ParseDateTimeGmtBatch(ARGUMENTS) {
  static constexpr Signature kSignature{"parse_date_time_gmt_batch", 1, 1, "texts",
                                        "errors"};
  return ReadMany(kSignature, Reader::kGmt, {module, args, nargs, kwnames});
}

PyObject* ParseTolvaneDateTimeBatch(ARGUMENTS) {
  static constexpr Signature kSignature{"parse_tolvane_date_time_batch", 1, 1, "texts",
                                        "errors"};
  return ReadMany(kSignature, Reader::kTolvane, {module, args, nargs, kwnames});
}

PyObject* FormatPatternBatch(ARGUMENTS) {
  static constexpr Signature kSignature{"format_pattern_batch", 2, 2, "counts",
                                        "pattern"};
  return WriteMany(kSignature, Form::kPattern, {module, args, nargs, kwnames});
}

PyObject* FormatGmtBatch(ARGUMENTS) {
  static constexpr Signature kSignature{"format_gmt_batch", 2, 2, "counts", "pattern"};
  return WriteMany(kSignature, Form::kGmtPattern, {module, args, nargs, kwnames});
}

PyObject* FormatLocaleBatch(ARGUMENTS) {
  static constexpr Signature kSignature{
      "format_locale_batch", 1, 3, "counts", "locale", "flags"};
  return WriteMany(kSignature, Form::kLocale, {module, args, nargs, kwnames});
}

PyObject* FormatTolvaneBatch(ARGUMENTS) {
  static constexpr Signature kSignature{"format_tolvane_batch", 1, 1, "counts"};
  return WriteMany(kSignature, Form::kTolvane, {module, args, nargs, kwnames});
}

// ---------------------------------------------------------------------------
// Zone questions

PyObject* GetGmtOffset(PyObject* module, PyObject* /*unused*/) {
  return Ask(module, "get_gmt_offset", dtl_getGMTOffset, PyFloat_FromDouble);
}

PyObject* UsesDst(PyObject* module, PyObject* /*unused*/) {
  return Ask(module, "uses_dst", dtl_usesDST, PyBool_FromLong);
}

PyObject* DstDates(ModuleState* state, const char* what, const char* directory,
                   int32_t year) {
  // Room for either text: 19 bytes, or a kept text of six int32 fields.
  char start[72];
  char end[72];
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t longer;
  Py_BEGIN_ALLOW_THREADS;
  longer =
      dtl_getDSTDates(directory, year, start, sizeof start, end, sizeof end, &status);
  Py_END_ALLOW_THREADS;
  if (DTL_FAILURE(status)) {
    RaiseStatus(state, status, what, nullptr);
    return nullptr;
  }
  if (longer == 0) Py_RETURN_NONE;
  PyObject* values[2] = {Decode(start, static_cast<Py_ssize_t>(std::strlen(start))),
                         Decode(end, static_cast<Py_ssize_t>(std::strlen(end)))};
  return MakeRecord(state->dst_dates_type, values, 2);
}

// dtl_getDSTDates without a directory is dtl_generateDSTDates.
PyObject* GenerateDstDates(ARGUMENTS) {
  static constexpr Signature kSignature{"generate_dst_dates", 1, 1, "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDates);
}

PyObject* GetDstDates(ARGUMENTS) {
  static constexpr Signature kSignature{"get_dst_dates", 2, 2, "directory", "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDates);
}

PyObject* DstDateCounts(ModuleState* state, const char* what, const char* directory,
                        int32_t year) {
  int32_t start = 0;
  int32_t end = 0;
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t found;
  Py_BEGIN_ALLOW_THREADS;
  found = dtl_getDSTDateCounts(directory, year, &start, &end, &status);
  Py_END_ALLOW_THREADS;
  if (DTL_FAILURE(status)) {
    PyObject* given = PyLong_FromLong(year);
    if (given != nullptr) RaiseStatus(state, status, what, given);
    Py_XDECREF(given);
    return nullptr;
  }
  if (found == 0) Py_RETURN_NONE;
  return Py_BuildValue("(ii)", start, end);
}

PyObject* GenerateDstDateCounts(ARGUMENTS) {
  static constexpr Signature kSignature{"generate_dst_date_counts", 1, 1, "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDateCounts);
}

PyObject* GetDstDateCounts(ARGUMENTS) {
  static constexpr Signature kSignature{"get_dst_date_counts", 2, 2, "directory", "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDateCounts);
}

PyObject* ErrorName(PyObject* /*module*/, PyObject* code) {
  long value = PyLong_AsLong(code);
  if (value == -1 && PyErr_Occurred()) return nullptr;
  return PyUnicode_FromString(dtl_errorName(static_cast<DtlErrorCode>(value)));
}

// ---------------------------------------------------------------------------
// The module

#define FASTCALL(function) \
  reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(function))
#define KEYWORDS (METH_FASTCALL | METH_KEYWORDS)

PyMethodDef kMethods[] = {
    {"get_tick_count", GetTickCount, METH_NOARGS,
     "get_tick_count($module, /)\n--\n\n"
     "The current time as a seconds count."},
    {"from_local_fields", FASTCALL(FromLocalFields), KEYWORDS,
     "from_local_fields($module, year, month, day, hour=0, minute=0, second=0)\n--\n\n"
     "The count of local fields, carried as mktime carries them (month 13 is\n"
     "January of the next year).\n\n"
     "Raises DateTimeError (Status.OUT_OF_RANGE) outside 1970-01-01..2038-01-18.\n"
     "A local time skipped by a DST change moves forward by the gap; one that\n"
     "occurs twice gives its first occurrence.\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> from_local_fields(2003, 6, 18, 14, 30)\n"
     "    1055961000\n"},
    {"local_fields", FASTCALL(LocalFields), KEYWORDS,
     "local_fields($module, seconds)\n--\n\n"
     "The local calendar fields of a count (or of a datetime's instant).\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> local_fields(1055961000)\n"
     "    LocalFields(year=2003, month=6, day=18, hour=14, minute=30, second=0, "
     "day_of_week=4, day_of_year=169)\n"},
    {"local_time", FASTCALL(LocalTime), KEYWORDS,
     "local_time($module, seconds)\n--\n\n"
     "The local fields of a count with the UTC offset (seconds east), the\n"
     "daylight-saving flag and the abbreviation in force, from one reading of\n"
     "the zone.\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> local_time(1053194589)[6:]\n"
     "    (7, 137, -14400, True, 'EDT')\n"},
    {"local_time_batch", FASTCALL(LocalTimeBatch), KEYWORDS,
     "local_time_batch($module, counts)\n--\n\n"
     "local_time of each count, in one call into the library with the GIL\n"
     "released: a list of LocalTime, or for a numpy array of integers a numpy\n"
     "record array with the same fields (int32; is_dst 0 or 1, abbreviation\n"
     "as bytes, 'S16'), written by the library in place.\n\n"
     "    >>> os.environ[\"TZ\"] = \"Europe/Berlin\"\n"
     "    >>> [local.abbreviation for local in local_time_batch([1041379200, "
     "1057017600])]\n"
     "    ['CET', 'CEST']\n"},
    {"is_leap_year", FASTCALL(IsLeapYear), KEYWORDS,
     "is_leap_year($module, year)\n--\n\n"
     "Whether year is a leap year of the Gregorian calendar."},
    {"get_days_in_month", FASTCALL(GetDaysInMonth), KEYWORDS,
     "get_days_in_month($module, year, month)\n--\n\n"
     "The days of month in year (30 for a month number outside 1..12)."},
    {"get_week_start_date", FASTCALL(GetWeekStartDate), KEYWORDS,
     "get_week_start_date($module, year, month, day)\n--\n\n"
     "00:00 local time of the Sunday of the Sunday-to-Saturday week of a date.\n\n"
     "Raises DateTimeError: INVALID for a date the field constructor refuses,\n"
     "OUT_OF_RANGE when the week leaves the range."},
    {"get_week_end_date", FASTCALL(GetWeekEndDate), KEYWORDS,
     "get_week_end_date($module, year, month, day)\n--\n\n"
     "00:00 local time of the Saturday of the Sunday-to-Saturday week of a date."},
    {"to_datetime", FASTCALL(ToDatetime), KEYWORDS,
     "to_datetime($module, seconds, tz=None)\n--\n\n"
     "The aware datetime of a seconds count.\n\n"
     "With tz, as datetime.fromtimestamp(seconds, tz); without, in the process's\n"
     "zone as the library reads it: the local fields with their UTC offset as a\n"
     "fixed timezone.\n\n"
     "A datetime has no second 60: an inserted leap second (in a zone such as\n"
     "right/UTC) gives the last microsecond of its minute, 23:59:59.999999, with\n"
     "the offset of the second before it, so that it still comes after that\n"
     "second and before the next. from_datetime gives that second's count back.\n\n"
     "    >>> to_datetime(1000000000, timezone.utc)\n"
     "    datetime.datetime(2001, 9, 9, 1, 46, 40, tzinfo=datetime.timezone.utc)\n"},
    {"from_datetime", FASTCALL(FromDatetime), KEYWORDS,
     "from_datetime($module, moment)\n--\n\n"
     "The seconds count of a datetime. An aware one gives its instant, its\n"
     "microseconds dropped (toward the past); a naive one is local time, read as\n"
     "from_local_fields reads it (fold ignored: a repeated time gives its first\n"
     "occurrence).\n\n"
     "    >>> from_datetime(datetime(2001, 9, 9, 1, 46, 40, 999999, timezone.utc))\n"
     "    1000000000\n"},
    {"from_timestamp", FASTCALL(FromTimestamp), KEYWORDS,
     "from_timestamp($module, timestamp)\n--\n\n"
     "The seconds count of a POSIX timestamp, its fraction dropped toward the past.\n\n"
     "    >>> from_timestamp(-0.5)\n"
     "    -1\n"},
    {"format_pattern", FASTCALL(FormatPattern), KEYWORDS,
     "format_pattern($module, seconds, pattern)\n--\n\n"
     "The count in local time, in a strftime pattern; names such as %a in the\n"
     "process's locale.\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> format_pattern(1053194589, \"%Y-%m-%d %H:%M:%S\")\n"
     "    '2003-05-17 14:03:09'\n"},
    {"format_gmt", FASTCALL(FormatGmt), KEYWORDS,
     "format_gmt($module, seconds, pattern)\n--\n\n"
     "The count in UTC, in a strftime pattern; %Z writes \"GMT\".\n\n"
     "    >>> format_gmt(1000000000, \"%Y-%m-%d %H:%M:%S %Z\")\n"
     "    '2001-09-09 01:46:40 GMT'\n"},
    {"format_locale", FASTCALL(FormatLocale), KEYWORDS,
     "format_locale($module, seconds, locale=1024, flags=0)\n--\n\n"
     "The count in local time as a locale writes it: its \"%x %X\", \"%x\" or\n"
     "\"%X\" (flags: FormatFlags). An unknown identifier, or a locale that is not\n"
     "installed, writes as \"C\".\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> format_locale(1053194589, 127, 1)\n"
     "    '14:03:09'\n"},
    {"format_tolvane", FASTCALL(FormatTolvane), KEYWORDS,
     "format_tolvane($module, seconds)\n--\n\n"
     "The compact form \"DD-Mon-YYYY.HH:MM:SS\" in local time.\n\n"
     "    >>> os.environ[\"TZ\"] = \"UTC\"\n"
     "    >>> format_tolvane(1000000000)\n"
     "    '09-Sep-2001.01:46:40'\n"},
    {"parse_date_time", FASTCALL(ParseDateTime), KEYWORDS,
     "parse_date_time($module, text, locale=None, flags=0)\n--\n\n"
     "Reads local time: the canonical \"2003-05-17 14:03:09\" (or with \"T\") in\n"
     "every locale, a date or a time of day alone, and the forms of a locale, as\n"
     "format_locale writes them: the process's locale without locale, else the\n"
     "locale of that identifier with flags (FormatFlags).\n\n"
     "Raises DateTimeError: INVALID for an unreadable text or impossible fields,\n"
     "OUT_OF_RANGE outside 1970-01-01..2038-01-18.\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> parse_date_time(\"2003-05-17 14:03:09\")\n"
     "    1053194589\n"},
    {"parse_date_time_gmt", FASTCALL(ParseDateTimeGmt), KEYWORDS,
     "parse_date_time_gmt($module, text)\n--\n\n"
     "Reads the same forms as UTC; a time of day alone is out of range.\n\n"
     "    >>> parse_date_time_gmt(\"2001-09-09 01:46:40\")\n"
     "    1000000000\n"},
    {"parse_tolvane_date_time", FASTCALL(ParseTolvaneDateTime), KEYWORDS,
     "parse_tolvane_date_time($module, text)\n--\n\n"
     "Reads a date as a person types it: \"yesterday.14:30\", \"today\",\n"
     "\"Fri.09:00\", \"10:30\", \"now\", the compact form, with \"UTC\" or \"UTC+2\"\n"
     "after the time. English words, in every locale.\n\n"
     "Raises DateTimeError (INVALID) for anything else, a date outside the range\n"
     "included.\n\n"
     "    >>> parse_tolvane_date_time(\"05-Jan-2003.10:00 UTC+2\")\n"
     "    1041768000\n"},
    {"parse_date_time_batch", FASTCALL(ParseDateTimeBatch), KEYWORDS,
     "parse_date_time_batch($module, texts, *, errors='raise', locale=None, "
     "flags=0)\n--\n\n"
     "parse_date_time of each text, in one call into the library with the GIL\n"
     "released. texts is any iterable of str or bytes, or a numpy array of str\n"
     "or bytes ('U' or 'S'), which gives an int32 array.\n\n"
     "With errors=\"raise\" the first refused text raises DateTimeError naming\n"
     "its index; with errors=\"none\" its count is None (a masked item of a numpy\n"
     "masked array).\n\n"
     "    >>> parse_date_time_batch([\"2003-05-17\", \"tomorrow\"], errors=\"none\")[1] "
     "is None\n"
     "    True\n"},
    {"parse_date_time_gmt_batch", FASTCALL(ParseDateTimeGmtBatch), KEYWORDS,
     "parse_date_time_gmt_batch($module, texts, *, errors='raise')\n--\n\n"
     "parse_date_time_gmt of each text, as parse_date_time_batch reads them."},
    {"parse_tolvane_date_time_batch", FASTCALL(ParseTolvaneDateTimeBatch), KEYWORDS,
     "parse_tolvane_date_time_batch($module, texts, *, errors='raise')\n--\n\n"
     "parse_tolvane_date_time of each text, as parse_date_time_batch reads them."},
    {"format_pattern_batch", FASTCALL(FormatPatternBatch), KEYWORDS,
     "format_pattern_batch($module, counts, pattern)\n--\n\n"
     "format_pattern of each count with one pattern, in one call into the library\n"
     "with the GIL released. counts is any iterable of counts, or a numpy array\n"
     "of integers, which gives a numpy array of str."},
    {"format_gmt_batch", FASTCALL(FormatGmtBatch), KEYWORDS,
     "format_gmt_batch($module, counts, pattern)\n--\n\n"
     "format_gmt of each count, as format_pattern_batch writes them."},
    {"format_locale_batch", FASTCALL(FormatLocaleBatch), KEYWORDS,
     "format_locale_batch($module, counts, locale=1024, flags=0)\n--\n\n"
     "format_locale of each count, as format_pattern_batch writes them."},
    {"format_tolvane_batch", FASTCALL(FormatTolvaneBatch), KEYWORDS,
     "format_tolvane_batch($module, counts)\n--\n\n"
     "format_tolvane of each count, as format_pattern_batch writes them.\n\n"
     "    >>> os.environ[\"TZ\"] = \"UTC\"\n"
     "    >>> format_tolvane_batch([0, 1000000000])\n"
     "    ['01-Jan-1970.00:00:00', '09-Sep-2001.01:46:40']\n"},
    {"get_gmt_offset", GetGmtOffset, METH_NOARGS,
     "get_gmt_offset($module, /)\n--\n\n"
     "The zone's standard offset from GMT in minutes, positive WEST of Greenwich:\n"
     "300.0 in New York, -60.0 in Berlin."},
    {"uses_dst", UsesDst, METH_NOARGS,
     "uses_dst($module, /)\n--\n\n"
     "Whether the zone's current rule has daylight saving."},
    {"generate_dst_dates", FASTCALL(GenerateDstDates), KEYWORDS,
     "generate_dst_dates($module, year)\n--\n\n"
     "When daylight saving starts and ends in year under the zone's current rule,\n"
     "as local canonical texts: the start is the last second before the change,\n"
     "the end the local time of the change back. None in a zone without daylight\n"
     "saving. Dates outside the range are the library's kept texts\n"
     "(\"2039/3/13 1:59:59\").\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> generate_dst_dates(2007)\n"
     "    DSTDates(start='2007-03-11 01:59:59', end='2007-11-04 02:00:00')\n"},
    {"get_dst_dates", FASTCALL(GetDstDates), KEYWORDS,
     "get_dst_dates($module, directory, year)\n--\n\n"
     "The same, from the table directory/dst_dates.dat when it has an entry for\n"
     "the year; None as directory reads no table."},
    {"generate_dst_date_counts", FASTCALL(GenerateDstDateCounts), KEYWORDS,
     "generate_dst_date_counts($module, year)\n--\n\n"
     "The daylight-saving dates of year as counts, (start, end): the dates\n"
     "generate_dst_dates writes, as parse_date_time reads them back. None in a\n"
     "zone without daylight saving; DateTimeError (OUT_OF_RANGE) for dates\n"
     "outside 1970-01-01..2038-01-18.\n\n"
     "    >>> os.environ[\"TZ\"] = \"America/New_York\"\n"
     "    >>> generate_dst_date_counts(2007)\n"
     "    (1173596399, 1194159600)\n"},
    {"get_dst_date_counts", FASTCALL(GetDstDateCounts), KEYWORDS,
     "get_dst_date_counts($module, directory, year)\n--\n\n"
     "The same, first from the table directory/dst_dates.dat; None as directory\n"
     "reads no table."},
    {"_error_name", ErrorName, METH_O,
     "_error_name($module, code, /)\n--\n\nThe C name of a status code."},
    {nullptr, nullptr, 0, nullptr}};

int Traverse(PyObject* module, visitproc visit, void* arg) {
  ModuleState* state = StateOf(module);
  Py_VISIT(state->status_type);
  Py_VISIT(state->error_type);
  Py_VISIT(state->local_fields_type);
  Py_VISIT(state->local_time_type);
  Py_VISIT(state->dst_dates_type);
  Py_VISIT(state->zones);
  return 0;
}

int Clear(PyObject* module) {
  ModuleState* state = StateOf(module);
  Py_CLEAR(state->status_type);
  Py_CLEAR(state->error_type);
  Py_CLEAR(state->local_fields_type);
  Py_CLEAR(state->local_time_type);
  Py_CLEAR(state->dst_dates_type);
  Py_CLEAR(state->zones);
  Py_CLEAR(state->str_utcoffset);
  Py_CLEAR(state->str_numpy);
  return 0;
}

void Free(void* module) { Clear(static_cast<PyObject*>(module)); }

// A tuple class whose instances MakeRecord may fill: a NamedTuple.
PyObject* RecordType(PyObject* types, const char* name) {
  PyObject* type = PyObject_GetAttrString(types, name);
  if (type == nullptr) return nullptr;
  auto* record_type = reinterpret_cast<PyTypeObject*>(type);
  if (!PyType_Check(type) || !PyType_IsSubtype(record_type, &PyTuple_Type) ||
      record_type->tp_dictoffset != 0) {
    PyErr_Format(PyExc_TypeError, "datetimelib._types.%s is not a NamedTuple", name);
    Py_DECREF(type);
    return nullptr;
  }
  return type;
}

int Exec(PyObject* module) {
  ModuleState* state = StateOf(module);
  state->datetime_api =
      static_cast<PyDateTime_CAPI*>(PyCapsule_Import(PyDateTime_CAPSULE_NAME, 0));
  if (state->datetime_api == nullptr) return -1;
  state->str_utcoffset = PyUnicode_InternFromString("utcoffset");
  state->str_numpy = PyUnicode_InternFromString("numpy");
  state->zones = PyDict_New();
  if (state->str_utcoffset == nullptr || state->str_numpy == nullptr ||
      state->zones == nullptr) {
    return -1;
  }
  PyObject* types = PyImport_ImportModule("datetimelib._types");
  if (types == nullptr) return -1;
  state->status_type = PyObject_GetAttrString(types, "Status");
  state->error_type = PyObject_GetAttrString(types, "DateTimeError");
  state->local_fields_type = RecordType(types, "LocalFields");
  state->local_time_type = RecordType(types, "LocalTime");
  state->dst_dates_type = RecordType(types, "DSTDates");
  Py_DECREF(types);
  if (state->status_type == nullptr || state->error_type == nullptr ||
      state->local_fields_type == nullptr || state->local_time_type == nullptr ||
      state->dst_dates_type == nullptr) {
    return -1;
  }
  if (PyModule_AddStringConstant(module, "__version__", dtl_version()) != 0) return -1;
  return 0;
}

PyModuleDef_Slot kSlots[] = {{Py_mod_exec, reinterpret_cast<void*>(Exec)},
#ifdef Py_mod_gil
                             {Py_mod_gil, Py_MOD_GIL_NOT_USED},
#endif
                             {0, nullptr}};

PyModuleDef kModule = {
    PyModuleDef_HEAD_INIT,
    "datetimelib._datetimelib",
    "The functions of the datetimelib package over the library's C interface.",
    sizeof(ModuleState),
    kMethods,
    kSlots,
    Traverse,
    Clear,
    Free,
};

}  // namespace

PyMODINIT_FUNC PyInit__datetimelib(void) { return PyModuleDef_Init(&kModule); }
