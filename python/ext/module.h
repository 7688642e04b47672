// datetimelib._datetimelib: the package's functions, written against the
// CPython C API over the C interface (datetimelib.h).
//
// datetimelib/_types.py defines the classes the functions return and raise
// (Status, DateTimeError, LocalFields, ...), which the module imports when it
// is executed and keeps in its state.
//
// The module keeps no state of its own beyond its module state (PEP 489
// multi-phase initialisation): the classes above, the datetime C API and a
// dict of timezone objects by UTC offset. It declares that it runs without the
// GIL where Python has a free-threaded build: the library may be called from
// many threads at once, and the dict is the only state that changes.
//
//   module.cc     the module: its state, its functions' table, initialisation
//   arguments.cc  a call's arguments matched to names, counts and fields read
//   status.cc     the exception of a library status
//   texts.cc      texts into and out of the library, packed for a batch
//   forms.cc      the library's readers and writers, one text or a batch
//   calls.cc      the functions of one value, one call into the library each
//   batches.cc    the batch functions, over lists and numpy arrays
#ifndef DATETIMELIB_PYTHON_MODULE_H_
#define DATETIMELIB_PYTHON_MODULE_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <datetime.h>

#include <cstdint>

#include "datetimelib.h"

namespace dtlpy {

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

inline ModuleState* StateOf(PyObject* module) {
  return static_cast<ModuleState*>(PyModule_GetState(module));
}

constexpr int64_t kMinSeconds = INT32_MIN;
constexpr int64_t kMaxSeconds = INT32_MAX;

// The parameters of a METH_FASTCALL | METH_KEYWORDS function.
#define DTLPY_ARGUMENTS \
  PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames

}  // namespace dtlpy

#endif  // DATETIMELIB_PYTHON_MODULE_H_
