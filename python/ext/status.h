// The exception of a library status: DateTimeError with its Status, or
// MemoryError.
#ifndef DATETIMELIB_PYTHON_STATUS_H_
#define DATETIMELIB_PYTHON_STATUS_H_

#include "module.h"

namespace dtlpy {

// Raises the exception of `code` for `what` (called with `given`, item `index`
// of a batch where it is one), and gives nullptr, as PyErr_Format does.
PyObject* RaiseStatus(ModuleState* state, DtlErrorCode code, const char* what,
                      PyObject* given, Py_ssize_t index = -1);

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

}  // namespace dtlpy

#endif  // DATETIMELIB_PYTHON_STATUS_H_
