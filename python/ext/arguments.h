// A call's arguments: matched to their names, and read as the library takes
// them (fields, identifiers, years, seconds counts).
//
// Functions take METH_FASTCALL | METH_KEYWORDS arguments, matched to their
// names here: no tuple or dict is made for a call without keywords.
#ifndef DATETIMELIB_PYTHON_ARGUMENTS_H_
#define DATETIMELIB_PYTHON_ARGUMENTS_H_

#include "module.h"

namespace dtlpy {

// A function's name and parameters, which a call's keywords are matched to and
// its errors name.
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

bool Parse(const Signature& signature, const Call& call, Arguments* out);

// Integers, each OverflowError outside its range.
bool FieldFrom(PyObject* object, long* out);
bool IdentifierFrom(PyObject* object, uint32_t* out);
bool YearFrom(PyObject* object, int32_t* out);

// A locale and format flags, each as given or its default.
bool LocaleArguments(PyObject* locale_argument, PyObject* flags_argument,
                     uint32_t* locale, uint32_t* flags);

// A directory, or None for no table (`*folder` stays nullptr).
bool DirectoryFrom(PyObject* given, PyObject** folder);

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

// The count of a datetime: an aware one by its instant, its microseconds dropped
// toward the past; a naive one as local time, read as the field constructor
// reads it.
bool CountOfDatetime(ModuleState* state, PyObject* moment, int32_t* out);

// A seconds count from an int (or any integer with __index__) or a datetime.
bool CountFrom(ModuleState* state, PyObject* object, int32_t* out);

}  // namespace dtlpy

#endif  // DATETIMELIB_PYTHON_ARGUMENTS_H_
