// The module: the table of its functions with their docstrings, the upkeep of
// its state, and its initialisation (PEP 489 multi-phase).
#include "module.h"

#include "batches.h"
#include "calls.h"

namespace dtlpy {

namespace {

// Fast-call functions take (module, args, nargs, kwnames), not PyCFunction's two arguments.
// Casting through a function pointer with no parameters avoids the warning about casting between
// incompatible function types, and the METH flags tell CPython the real signature.
#define FASTCALL(function) \
  reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(function))
// Every function with named parameters is METH_FASTCALL | METH_KEYWORDS, so it gets its positional
// arguments as an array and its keyword names as a tuple.
#define KEYWORDS (METH_FASTCALL | METH_KEYWORDS)

// Each docstring begins with "name($module, ...)\n--\n\n", which CPython turns into the
// __text_signature__ that inspect.signature reads. The part after the blank line is the help text.
// The table ends with the all-null entry.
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

// Visits every object that can take part in a reference cycle with the module. The two interned
// strings cannot, so they are not visited, and datetime_api is a C pointer, not an object.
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

// Py_CLEAR nulls each field after releasing it, so Clear can run more than once, as the GC and
// Free may both call it, and can run on a state that Exec only partly filled.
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

// Module deallocation goes through the same release as Clear, so Exec's partial failures leave
// nothing behind.
void Free(void* module) { Clear(static_cast<PyObject*>(module)); }

// A tuple class whose instances MakeRecord may fill: a NamedTuple.
PyObject* RecordType(PyObject* types, const char* name) {
  // The class is looked up by name on the package's _types module, so a missing name raises
  // AttributeError from here.
  PyObject* type = PyObject_GetAttrString(types, name);
  if (type == nullptr) return nullptr;
  auto* record_type = reinterpret_cast<PyTypeObject*>(type);
  // MakeRecord fills instances by tp_alloc and PyTuple_SET_ITEM, which is only the whole object
  // for a tuple subclass without a per-instance dict. A NamedTuple meets this, while a tuple
  // subclass with a __dict__ is refused.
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
  // The datetime C API is imported first, since ToDatetime, FromDatetime and ZoneOf call through
  // it.
  state->datetime_api =
      static_cast<PyDateTime_CAPI*>(PyCapsule_Import(PyDateTime_CAPSULE_NAME, 0));
  if (state->datetime_api == nullptr) return -1;
  state->str_utcoffset = PyUnicode_InternFromString("utcoffset");
  state->str_numpy = PyUnicode_InternFromString("numpy");
  state->zones = PyDict_New();
  // On any failure Exec returns -1 without releasing what it made; whatever is already in the
  // state is released later by Clear or Free.
  if (state->str_utcoffset == nullptr || state->str_numpy == nullptr ||
      state->zones == nullptr) {
    return -1;
  }
  // The Python types live in datetimelib._types, so that module must be importable while this one
  // executes.
  PyObject* types = PyImport_ImportModule("datetimelib._types");
  if (types == nullptr) return -1;
  state->status_type = PyObject_GetAttrString(types, "Status");
  state->error_type = PyObject_GetAttrString(types, "DateTimeError");
  state->local_fields_type = RecordType(types, "LocalFields");
  state->local_time_type = RecordType(types, "LocalTime");
  state->dst_dates_type = RecordType(types, "DSTDates");
  // The record types and the error classes hold their own references, so the types module can be
  // released before the checks.
  Py_DECREF(types);
  // All five must be present for the module to load; a null in any field means its lookup already
  // set an exception.
  if (state->status_type == nullptr || state->error_type == nullptr ||
      state->local_fields_type == nullptr || state->local_time_type == nullptr ||
      state->dst_dates_type == nullptr) {
    return -1;
  }
  // __version__ is the library's own version text, not the package's.
  if (PyModule_AddStringConstant(module, "__version__", dtl_version()) != 0) return -1;
  return 0;
}

// Exec is the only execution slot. Where Py_mod_gil exists, the module declares that it does not
// need the GIL, which is why ZoneOf takes strong references from its dict lookups.
PyModuleDef_Slot kSlots[] = {{Py_mod_exec, reinterpret_cast<void*>(Exec)},
#ifdef Py_mod_gil
                             {Py_mod_gil, Py_MOD_GIL_NOT_USED},
#endif
                             {0, nullptr}};

// m_size gives each module object its own ModuleState, which the interpreter allocates and zeroes,
// and which Traverse, Clear and Free maintain.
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

}  // namespace dtlpy

// With multi-phase initialisation the init function only returns the definition; the module object
// is created and Exec run by the import machinery.
PyMODINIT_FUNC PyInit__datetimelib(void) { return PyModuleDef_Init(&dtlpy::kModule); }
