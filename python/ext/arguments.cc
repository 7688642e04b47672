/*
 * Matches a CPython fastcall call's positional and keyword arguments to the slots of a Signature,
 * then reads single slots as the C integers the library takes. Parse runs first: it fills
 * Arguments.given and sets the module state, which CountFrom and CountOfDatetime then need for the
 * datetime C API and the utcoffset name. The integer readers share RangedLong, which accepts any
 * object with __index__ and raises OverflowError naming the value and its bounds. An aware
 * datetime becomes a count by calendar arithmetic here; a naive one goes through the library's
 * local-field conversion.
 */
#include "arguments.h"

#include <climits>

#include "status.h"

namespace dtlpy {

namespace {

// C++ division truncates toward zero, so the quotient steps down one when there is a remainder and
// the signs differ: -1500000 / 1000000 gives -1, then -2.
int64_t FloorDivide(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
    --quotient;
  }
  return quotient;
}

// `object` as a C long within [low, high], or OverflowError naming `what`.
bool RangedLong(PyObject* object, long low, long high, const char* what, long* out) {
  PyObject* number;
  // Both branches leave `number` owning one reference, which every exit below drops.
  if (PyLong_Check(object)) {
    number = Py_NewRef(object);
  } else {
    number = PyNumber_Index(object);  // TypeError for a float or a str
    if (number == nullptr) return false;
  }
  int overflow = 0;
  long value = PyLong_AsLongAndOverflow(number, &overflow);
  // A -1 return is a valid value; only with an error set does it mean failure.
  if (value == -1 && PyErr_Occurred()) {
    Py_DECREF(number);
    return false;
  }
  // The message shows the number as given, since `value` is meaningless when `overflow` is set.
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

}  // namespace

// Keyword values follow the positional ones in `args`, so keyword k sits at `nargs + k`. Any
// parameter, not only those past `positional`, may be named by keyword.
bool Parse(const Signature& signature, const Call& call, Arguments* out) {
  const Py_ssize_t nargs = call.nargs;
  if (nargs > signature.positional) {
    PyErr_Format(PyExc_TypeError,
                 "%s() takes at most %d positional arguments (%zd given)",
                 signature.function, signature.positional, nargs);
    return false;
  }
  PyObject** given = out->given;
  // Every slot up to kMost is reset, so a slot left out or past `total` reads as nullptr.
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
      // Catches a keyword naming a slot already filled by position or by an earlier keyword.
      if (given[found] != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'",
                     signature.function, signature.names[found]);
        return false;
      }
      given[found] = call.args[nargs + k];
    }
  }
  // Checked only after keywords, since these may fill the first `required` slots.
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

bool LocaleArguments(PyObject* locale_argument, PyObject* flags_argument,
                     uint32_t* locale, uint32_t* flags) {
  *locale = DTL_LOCALE_USER_DEFAULT;
  *flags = DTL_FORMAT_DATE_AND_TIME;
  // A failed locale skips the flags; each output keeps its default unless its argument is given
  // and read.
  return (locale_argument == nullptr || IdentifierFrom(locale_argument, locale)) &&
         (flags_argument == nullptr || IdentifierFrom(flags_argument, flags));
}

bool DirectoryFrom(PyObject* given, PyObject** folder) {
  *folder = nullptr;
  if (given == Py_None) return true;
  // On success `*folder` holds a new reference that the caller must release.
  return PyUnicode_FSConverter(given, folder) != 0;
}

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Counting years from March puts the leap day at the end of a year. Trace for 1970-01-01: year
  // 1969, era 4, year_of_era 369, day_of_year 306, day_of_era 135080; 584388 + 135080 - 719468 =
  // 0.
  year -= month <= 2 ? 1 : 0;
  // Rounds the era toward the past for negative years.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year =
      (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

bool CountOfDatetime(ModuleState* state, PyObject* moment, int32_t* out) {
  // The call may run Python code in the tzinfo; None marks a naive datetime.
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
    // Microseconds are not passed, so a naive datetime drops them.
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
  // timedelta keeps seconds nonnegative, so -5 hours is days -1 and seconds 68400: -86400 + 68400
  // = -18000 seconds.
  const int64_t offset_microseconds =
      (static_cast<int64_t>(PyDateTime_DELTA_GET_DAYS(offset)) * 86400 +
       PyDateTime_DELTA_GET_SECONDS(offset)) *
          1000000 +
      PyDateTime_DELTA_GET_MICROSECONDS(offset);
  Py_DECREF(offset);
  const int64_t wall_microseconds =
      ((DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 * 1000000 +
      static_cast<int64_t>(second) * 1000000 + PyDateTime_DATE_GET_MICROSECOND(moment);
  // Subtracting the offset gives UTC; flooring drops microseconds toward the past.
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

bool CountFrom(ModuleState* state, PyObject* object, int32_t* out) {
  // Fast path for an exact int in range; an int out of range falls through so RangedLong raises
  // the OverflowError.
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

}  // namespace dtlpy
