/*
 * Implements the single-value functions of the module, each built from one of a few generic shapes
 * that parse the arguments against a Signature, convert them, call the library once and either box
 * the answer or raise the library's status. Argument checks and conversions come from arguments.h,
 * and the readers and writers from forms.h. Answers that are records are built by MakeRecord into
 * the package's NamedTuple classes kept in the ModuleState. The fixed timezones used by
 * to_datetime are cached per offset in the state's zones dict. The daylight-saving queries release
 * the GIL around their library calls.
 */
#include "calls.h"

#include <cmath>
#include <cstring>

#include "arguments.h"
#include "forms.h"
#include "status.h"
#include "texts.h"

namespace dtlpy {

namespace {

// A zone has a handful of offsets; a process that wanders through many zones
// starts the dict afresh past this many.
constexpr Py_ssize_t kMaxZones = 64;

// ---------------------------------------------------------------------------
// The shapes of the calls
//
// Each function is one of these, given its signature and the library
// functions it calls.

// A NamedTuple of the package made as tuple.__new__ makes it, without a call
// into Python; `values` are stolen.
PyObject* MakeRecord(PyObject* type, PyObject** values, Py_ssize_t count) {
  // The type object is read straight from the module state; RecordType in module.cc has already
  // checked that it is a tuple subclass whose instances have no __dict__, so a tuple of `count`
  // slots is the whole instance.
  auto* record_type = reinterpret_cast<PyTypeObject*>(type);
  PyObject* record = record_type->tp_alloc(record_type, count);
  for (Py_ssize_t i = 0; i < count; ++i) {
    // Allocation failure and a failed conversion are checked inside the loop so one path releases
    // everything. Values before `i` are already owned by the record and go with it; values from
    // `i` onward are still the caller's stolen references and are dropped here.
    if (record == nullptr || values[i] == nullptr) {
      for (Py_ssize_t k = i; k < count; ++k) Py_XDECREF(values[k]);
      Py_XDECREF(record);
      return nullptr;
    }
    // PyTuple_SET_ITEM steals the reference, which is how the values come to be owned by the
    // record.
    PyTuple_SET_ITEM(record, i, values[i]);
  }
  return record;
}

// A question of no arguments, its answer boxed, or its status raised.
template <typename Answer, typename Box>
PyObject* Ask(PyObject* module, const char* what, Answer (*ask)(DtlErrorCode*), Box box) {
  // The status starts at DTL_ZERO_ERROR and is read only after the call, so any failure the
  // library reports decides whether the answer is boxed or raised.
  DtlErrorCode status = DTL_ZERO_ERROR;
  const Answer answer = ask(&status);
  // No given value is passed, since a call with no arguments has nothing to report back.
  if (DTL_FAILURE(status)) return RaiseStatus(StateOf(module), status, what, nullptr);
  return box(answer);
}

// Calendar fields into a count, with `ask(fields, status)`: fields left out
// are 0, and a refusal names every field.
template <typename AskFields>
PyObject* CountOfFields(const Signature& signature, const Call& call, AskFields ask) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  // Zero-initialised so that an optional field that was not passed, such as hour, minute and
  // second of from_local_fields, counts as 0.
  long fields[Signature::kMost] = {};
  // An argument slot is null when it was not passed, so only the fields actually given are
  // converted; one bad field ends the call with its conversion error already set.
  for (int i = 0; i < signature.total; ++i) {
    if (argument[i] != nullptr && !FieldFrom(argument[i], &fields[i])) return nullptr;
  }
  DtlErrorCode status = DTL_ZERO_ERROR;
  const int32_t seconds = ask(fields, &status);
  // The lambda builds the given value for an error: a tuple of every field, defaults included, so
  // that from_local_fields(2003, 13, 40) would report (2003, 13, 40, 0, 0, 0).
  return CountOrRaise(argument.state, seconds, status, signature.function,
                      [&]() -> PyObject* {
                        PyObject* given = PyTuple_New(signature.total);
                        // If PyTuple_New or any PyLong_FromLong fails, `given` is cleared to null,
                        // which stops the loop and hands back null with the exception set.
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
  // CountFrom takes the state, unlike FieldFrom, and refuses a value that is not a valid count
  // before the library is called.
  if (!CountFrom(argument.state, argument[0], &seconds)) return nullptr;
  Fields fields;
  DtlErrorCode status = DTL_ZERO_ERROR;
  // `fields` is only read when the status is not a failure, so its contents after a failed call
  // never reach Python.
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
  // `argument.given + 1` is the array of arguments after the count: the pattern for the pattern
  // forms, or the locale and flags for the locale form.
  if (!form.Take(argument.given + 1)) return nullptr;
  // The lambda is the only place the Form is used to write, so a WriteText caller can call it once
  // to measure and again to fill, with whatever buffer and capacity it chooses.
  return WriteText(argument.state, signature.function,
                   [&](char* buffer, int32_t capacity, DtlErrorCode* status) {
                     return form.Write(seconds, buffer, capacity, status);
                   });
}

// A text read as a count: (text, locale, flags), the locale's arguments first.
PyObject* ReadOne(const Signature& signature, Reader::Kind kind, const Call& call) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  // The locale and flags are taken before the text is converted, so a bad locale or flags argument
  // is reported without encoding the text.
  Reader reader{signature.function, kind};
  if (!reader.Take(argument[1], argument[2])) return nullptr;
  PyObject* keep = nullptr;
  const char* text;
  // `keep` holds an encoded copy when one was needed, and `text` may point into it, so it must
  // stay alive until after Read.
  if (!TextFrom(argument[0], &text, &keep)) return nullptr;
  DtlErrorCode status = DTL_ZERO_ERROR;
  const int32_t seconds = reader.Read(text, &status);
  Py_XDECREF(keep);
  // On failure the error reports the original text argument, not its encoded form.
  return CountOrRaise(argument.state, seconds, status, signature.function,
                      [&] { return Py_NewRef(argument[0]); });
}

// The daylight-saving dates of a year, with `answer(state, what, directory,
// year)`: (year), or (directory, year) where the dates may come from a table.
PyObject* AskDst(const Signature& signature, const Call& call,
                 PyObject* (*answer)(ModuleState*, const char*, const char*, int32_t)) {
  Arguments argument;
  if (!Parse(signature, call, &argument)) return nullptr;
  // The signature alone tells the two shapes apart: two parameters mean (directory, year), one
  // means (year).
  const bool by_table = signature.total == 2;
  PyObject* folder = nullptr;
  // `folder` stays null for the one-parameter shape; the DirectoryFrom handling of None is not
  // shown here, but a null `folder` passes a null directory to the library.
  if (by_table && !DirectoryFrom(argument[0], &folder)) return nullptr;
  int32_t year;
  PyObject* dates = nullptr;
  // When YearFrom fails, `dates` stays null with its exception set, and the folder is still
  // released below.
  if (YearFrom(argument[by_table ? 1 : 0], &year)) {
    dates = answer(argument.state, signature.function,
                   folder == nullptr ? nullptr : PyBytes_AS_STRING(folder), year);
  }
  // The folder is released only after `answer` returns, since the directory pointer passed to it
  // points into the folder's bytes.
  Py_XDECREF(folder);
  return dates;
}

// ---------------------------------------------------------------------------
// Answers

PyObject* LocalFieldsRecord(ModuleState* state, DtlFields* fields) {
  // The order of the values must match the fields of the LocalFields NamedTuple; a failed
  // PyLong_FromLong leaves a null that MakeRecord turns into the error return.
  PyObject* values[8] = {
      PyLong_FromLong(fields->year),      PyLong_FromLong(fields->month),
      PyLong_FromLong(fields->day),       PyLong_FromLong(fields->hour),
      PyLong_FromLong(fields->minute),    PyLong_FromLong(fields->second),
      PyLong_FromLong(fields->dayOfWeek), PyLong_FromLong(fields->dayOfYear)};
  return MakeRecord(state->local_fields_type, values, 8);
}

// The fixed timezone of an offset, kept in the module's dict.
PyObject* ZoneOf(ModuleState* state, int64_t offset) {
  // Offsets are keyed as Python ints of seconds east, so every datetime with the same offset
  // shares one timezone object.
  PyObject* key = PyLong_FromLongLong(offset);
  if (key == nullptr) return nullptr;
#if PY_VERSION_HEX >= 0x030D0000
  // A strong reference from the start: without the GIL another thread may
  // clear the dict between a lookup and an incref.
  PyObject* zone = nullptr;
  // PyDict_GetItemRef returns 1 when found, 0 when missing and -1 on error. On a hit `zone` is a
  // new reference; on error it is null with the exception set; both end the call here.
  if (PyDict_GetItemRef(state->zones, key, &zone) != 0) {
    Py_DECREF(key);
    return zone;
  }
#else
  // A null result without an error means the key is missing; with an error it is a failed lookup,
  // which is returned as null.
  PyObject* zone = PyDict_GetItemWithError(state->zones, key);
  if (zone != nullptr || PyErr_Occurred()) {
    Py_DECREF(key);
    return zone == nullptr ? nullptr : Py_NewRef(zone);
  }
#endif
  // The offset goes in as seconds with normalisation on, so a negative offset such as -14400
  // becomes days -1, seconds 72000, as timedelta stores it.
  PyObject* delta = state->datetime_api->Delta_FromDelta(
      0, static_cast<int>(offset), 0, 1, state->datetime_api->DeltaType);
  zone = delta == nullptr ? nullptr
                          : state->datetime_api->TimeZone_FromTimeZone(delta, nullptr);
  Py_XDECREF(delta);
  if (zone != nullptr) {
    // Clearing before the insert keeps the cache at no more than kMaxZones entries: at 64 entries
    // the dict is emptied, and the new zone becomes its only entry.
    if (PyDict_GET_SIZE(state->zones) >= kMaxZones) PyDict_Clear(state->zones);
    // If the zone cannot be stored, it is dropped and null is returned with the exception set,
    // rather than handing out an uncached zone.
    if (PyDict_SetItem(state->zones, key, zone) != 0) Py_CLEAR(zone);
  }
  Py_DECREF(key);
  return zone;
}

PyObject* DstDates(ModuleState* state, const char* what, const char* directory,
                   int32_t year) {
  // Room for either text: 19 bytes, or a kept text of six int32 fields.
  char start[72];
  char end[72];
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t longer;
  // The GIL is released around the library call. Only the local buffers and the directory, which
  // is kept alive by the caller, are touched meanwhile.
  Py_BEGIN_ALLOW_THREADS;
  longer =
      dtl_getDSTDates(directory, year, start, sizeof start, end, sizeof end, &status);
  Py_END_ALLOW_THREADS;
  if (DTL_FAILURE(status)) {
    RaiseStatus(state, status, what, nullptr);
    return nullptr;
  }
  // A zero answer from the library is a zone without daylight saving, which is given as None.
  if (longer == 0) Py_RETURN_NONE;
  // strlen bounds each decode at the text's terminator inside the 72-byte buffers; a failed Decode
  // leaves a null that MakeRecord handles.
  PyObject* values[2] = {Decode(start, static_cast<Py_ssize_t>(std::strlen(start))),
                         Decode(end, static_cast<Py_ssize_t>(std::strlen(end)))};
  return MakeRecord(state->dst_dates_type, values, 2);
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
    // The error names the year; if even that int cannot be made, the allocation error stands in
    // place of the library's status.
    PyObject* given = PyLong_FromLong(year);
    if (given != nullptr) RaiseStatus(state, status, what, given);
    Py_XDECREF(given);
    return nullptr;
  }
  // The library's zero answer means no daylight saving this year, and gives None, as in DstDates.
  if (found == 0) Py_RETURN_NONE;
  // "(ii)" gives a plain tuple (start, end) of counts, not a NamedTuple.
  return Py_BuildValue("(ii)", start, end);
}

}  // namespace

PyObject* LocalTimeRecord(ModuleState* state, DtlLocalTime* local) {
  // The last byte is forced to a terminator so the strlen below stays inside the array even if the
  // library filled it completely.
  local->abbreviation[sizeof local->abbreviation - 1] = '\0';
  // The order must match the fields of the LocalTime NamedTuple. utcOffset is seconds east, and
  // isDst becomes a bool rather than an int.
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

// ---------------------------------------------------------------------------
// Fields and values

PyObject* GetTickCount(PyObject* module, PyObject* /*unused*/) {
  // dtl_getTickCount takes only a status, which fits Ask's shape; the name string is what an error
  // is reported under.
  return Ask(module, "get_tick_count", dtl_getTickCount, PyLong_FromLong);
}

PyObject* FromLocalFields(DTLPY_ARGUMENTS) {
  // Three required fields (year, month, day) and six in all, so hour, minute and second may be
  // left out.
  static constexpr Signature kSignature{
      "from_local_fields", 3, 6, "year", "month", "day", "hour", "minute", "second"};
  return CountOfFields(kSignature, {module, args, nargs, kwnames},
                       [](const long* f, DtlErrorCode* status) {
                         return dtl_fromLocalFields(f[0], f[1], f[2], f[3], f[4], f[5],
                                                    status);
                       });
}

PyObject* LocalFields(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"local_fields", 1, 1, "seconds"};
  return RecordOfCount(kSignature, {module, args, nargs, kwnames}, dtl_getLocalFields,
                       LocalFieldsRecord);
}

PyObject* LocalTime(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"local_time", 1, 1, "seconds"};
  return RecordOfCount(kSignature, {module, args, nargs, kwnames}, dtl_getLocalTime,
                       LocalTimeRecord);
}

PyObject* IsLeapYear(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"is_leap_year", 1, 1, "year"};
  // No status is involved: FieldFrom does the only checking, and the library's answer is boxed
  // directly.
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  long year;
  if (!FieldFrom(argument[0], &year)) return nullptr;
  return PyBool_FromLong(dtl_isLeapYear(year));
}

PyObject* GetDaysInMonth(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"get_days_in_month", 2, 2, "year", "month"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  long year, month;
  if (!FieldFrom(argument[0], &year) || !FieldFrom(argument[1], &month)) return nullptr;
  // Month numbers outside 1..12 are passed through to the library unchecked, which answers for
  // them as its docstring says.
  return PyLong_FromLong(dtl_getDaysInMonth(year, month));
}

PyObject* GetWeekStartDate(DTLPY_ARGUMENTS) {
  // All three fields are required, so CountOfFields zero-fills nothing here.
  static constexpr Signature kSignature{
      "get_week_start_date", 3, 3, "year", "month", "day"};
  return CountOfFields(kSignature, {module, args, nargs, kwnames},
                       [](const long* f, DtlErrorCode* status) {
                         return dtl_getWeekStartDate(f[0], f[1], f[2], status);
                       });
}

PyObject* GetWeekEndDate(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{
      "get_week_end_date", 3, 3, "year", "month", "day"};
  return CountOfFields(kSignature, {module, args, nargs, kwnames},
                       [](const long* f, DtlErrorCode* status) {
                         return dtl_getWeekEndDate(f[0], f[1], f[2], status);
                       });
}

PyObject* ToDatetime(DTLPY_ARGUMENTS) {
  // `tz` is optional; when it is absent or None, the library's local fields are used instead of
  // datetime.fromtimestamp.
  static constexpr Signature kSignature{"to_datetime", 1, 2, "seconds", "tz"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  ModuleState* state = argument.state;
  int32_t seconds;
  if (!CountFrom(state, argument[0], &seconds)) return nullptr;
  PyDateTime_CAPI* api = state->datetime_api;
  // With a tz the result is exactly datetime.fromtimestamp(seconds, tz), built through the C API's
  // class-method entry with a packed (seconds, tz) tuple.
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
  // Clamping second 60 to 59 and setting microsecond 999999 below places the leap second after :59
  // and before the next minute's :00.
  const long second = leap ? 59 : fields.second;
  // The offset is the wall time less the count, so that the datetime's
  // timestamp() is the count, in right/ zones too.
  const int64_t wall =
      ((DaysFromCivil(fields.year, fields.month, fields.day) * 24 + fields.hour) * 60 +
       fields.minute) *
          60 +
      second + (leap ? 1 : 0);
  // Adding back the 1 removed by the clamp keeps `wall` equal to the fields as the library gave
  // them, so the clamp does not shift the offset. If DaysFromCivil counts days from 1970-01-01, a
  // wall of 1055946600 against a count of 1055961000 gives an offset of -14400, a zone four hours
  // west.
  PyObject* zone = ZoneOf(state, wall - seconds);
  if (zone == nullptr) return nullptr;
  // The fold is always 0: the zone is fixed at the computed offset, so no repeated wall time needs
  // telling apart.
  PyObject* moment = api->DateTime_FromDateAndTimeAndFold(
      static_cast<int>(fields.year), static_cast<int>(fields.month),
      static_cast<int>(fields.day), static_cast<int>(fields.hour),
      static_cast<int>(fields.minute), static_cast<int>(second), leap ? 999999 : 0, zone,
      0, api->DateTimeType);
  Py_DECREF(zone);
  return moment;
}

PyObject* FromDatetime(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"from_datetime", 1, 1, "moment"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  ModuleState* state = argument.state;
  // PyObject_TypeCheck accepts datetime subclasses. A date, which is not a datetime, is refused
  // here with a TypeError naming its type.
  if (!PyObject_TypeCheck(argument[0], state->datetime_api->DateTimeType)) {
    PyErr_Format(PyExc_TypeError, "from_datetime() takes a datetime, not %.100s",
                 Py_TYPE(argument[0])->tp_name);
    return nullptr;
  }
  int32_t seconds;
  // CountOfDatetime does both the aware and the naive reading and sets its own error on refusal.
  if (!CountOfDatetime(state, argument[0], &seconds)) return nullptr;
  return PyLong_FromLong(seconds);
}

PyObject* FromTimestamp(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"from_timestamp", 1, 1, "timestamp"};
  Arguments argument;
  if (!Parse(kSignature, {module, args, nargs, kwnames}, &argument)) return nullptr;
  ModuleState* state = argument.state;
  PyObject* given = argument[0];
  // Ints skip the float path, so a large int is range-checked exactly instead of losing precision
  // as a double.
  if (PyLong_Check(given)) {
    int32_t seconds;
    if (!CountFrom(state, given, &seconds)) return nullptr;
    return PyLong_FromLong(seconds);
  }
  // PyFloat_AsDouble accepts anything with __float__; -1.0 with an error set is its failure
  // signal, while -1.0 alone is a valid timestamp.
  double timestamp = PyFloat_AsDouble(given);
  if (timestamp == -1.0 && PyErr_Occurred()) return nullptr;
  if (std::isnan(timestamp)) {
    PyErr_SetString(PyExc_ValueError, "a NaN timestamp has no seconds count");
    return nullptr;
  }
  // Flooring drops the fraction toward the past: -0.5 floors to -1.0 and gives -1, while
  // truncation would give 0.
  const double floor = std::floor(timestamp);
  // Written as a negated conjunction so that any value failing either comparison, infinities
  // included, is refused with OverflowError.
  if (!(floor >= static_cast<double>(kMinSeconds) &&
        floor <= static_cast<double>(kMaxSeconds))) {
    PyErr_Format(PyExc_OverflowError,
                 "timestamp %R is outside the range of a seconds count", given);
    return nullptr;
  }
  // The floor is within the count range, so the conversion to long is exact.
  return PyLong_FromLong(static_cast<long>(floor));
}

// ---------------------------------------------------------------------------
// Writers and readers

PyObject* FormatPattern(DTLPY_ARGUMENTS) {
  // Two required arguments: the count, then the strftime pattern that Form::Take reads from the
  // argument after it.
  static constexpr Signature kSignature{"format_pattern", 2, 2, "seconds", "pattern"};
  return WriteOne(kSignature, Form::kPattern, {module, args, nargs, kwnames});
}

PyObject* FormatGmt(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"format_gmt", 2, 2, "seconds", "pattern"};
  return WriteOne(kSignature, Form::kGmtPattern, {module, args, nargs, kwnames});
}

PyObject* FormatLocale(DTLPY_ARGUMENTS) {
  // Only the count is required. The locale and flags default inside Form (DTL_LOCALE_USER_DEFAULT
  // and DTL_FORMAT_DATE_AND_TIME) when not passed.
  static constexpr Signature kSignature{"format_locale", 1,        3,
                                        "seconds",       "locale", "flags"};
  return WriteOne(kSignature, Form::kLocale, {module, args, nargs, kwnames});
}

PyObject* FormatTolvane(DTLPY_ARGUMENTS) {
  // The compact form takes no arguments after the count, so Form::Take accepts it at once.
  static constexpr Signature kSignature{"format_tolvane", 1, 1, "seconds"};
  return WriteOne(kSignature, Form::kTolvane, {module, args, nargs, kwnames});
}

PyObject* ParseDateTime(DTLPY_ARGUMENTS) {
  // The locale and flags are optional and are read by Reader::Take only for the local kind.
  static constexpr Signature kSignature{"parse_date_time", 1,      3, "text",
                                        "locale",          "flags"};
  return ReadOne(kSignature, Reader::kLocal, {module, args, nargs, kwnames});
}

PyObject* ParseDateTimeGmt(DTLPY_ARGUMENTS) {
  // One parameter, so the argument slots for locale and flags that ReadOne passes to Reader::Take
  // are never read for this kind.
  static constexpr Signature kSignature{"parse_date_time_gmt", 1, 1, "text"};
  return ReadOne(kSignature, Reader::kGmt, {module, args, nargs, kwnames});
}

PyObject* ParseTolvaneDateTime(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"parse_tolvane_date_time", 1, 1, "text"};
  return ReadOne(kSignature, Reader::kTolvane, {module, args, nargs, kwnames});
}

// ---------------------------------------------------------------------------
// Zone questions

PyObject* GetGmtOffset(PyObject* module, PyObject* /*unused*/) {
  // The offset comes back as a double of minutes and is boxed as a float.
  return Ask(module, "get_gmt_offset", dtl_getGMTOffset, PyFloat_FromDouble);
}

PyObject* UsesDst(PyObject* module, PyObject* /*unused*/) {
  // PyBool_FromLong turns the library's int answer into True or False.
  return Ask(module, "uses_dst", dtl_usesDST, PyBool_FromLong);
}

// dtl_getDSTDates without a directory is dtl_generateDSTDates.
PyObject* GenerateDstDates(DTLPY_ARGUMENTS) {
  // A one-parameter signature, so AskDst passes a null directory.
  static constexpr Signature kSignature{"generate_dst_dates", 1, 1, "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDates);
}

PyObject* GetDstDates(DTLPY_ARGUMENTS) {
  // Two parameters, so AskDst converts the directory and passes its bytes to the library.
  static constexpr Signature kSignature{"get_dst_dates", 2, 2, "directory", "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDates);
}

PyObject* GenerateDstDateCounts(DTLPY_ARGUMENTS) {
  // The same query as generate_dst_dates, answered as counts by DstDateCounts.
  static constexpr Signature kSignature{"generate_dst_date_counts", 1, 1, "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDateCounts);
}

PyObject* GetDstDateCounts(DTLPY_ARGUMENTS) {
  static constexpr Signature kSignature{"get_dst_date_counts", 2, 2, "directory", "year"};
  return AskDst(kSignature, {module, args, nargs, kwnames}, DstDateCounts);
}

PyObject* ErrorName(PyObject* /*module*/, PyObject* code) {
  // -1 with an error set is the failure of PyLong_AsLong; -1 alone is passed on as a code.
  long value = PyLong_AsLong(code);
  if (value == -1 && PyErr_Occurred()) return nullptr;
  // The library's name text is copied into a new str.
  return PyUnicode_FromString(dtl_errorName(static_cast<DtlErrorCode>(value)));
}

}  // namespace dtlpy
