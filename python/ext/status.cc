/*
 * Builds the exception for a library status and always returns nullptr, so a caller can return its
 * result directly. A memory allocation code becomes a MemoryError. Any other code becomes a
 * DateTimeError made from a message and a Status of the code. That message names the call, the
 * argument given if there is one, and the batch item where there is one.
 */
#include "status.h"

namespace dtlpy {

PyObject* RaiseStatus(ModuleState* state, DtlErrorCode code, const char* what,
                      PyObject* given, Py_ssize_t index) {
  if (code == DTL_MEMORY_ALLOCATION_ERROR) {
    PyErr_Format(PyExc_MemoryError, "%s: the library ran out of memory", what);
    return nullptr;
  }
  // Only the out-of-range and invalid codes get their own wording. Every other failing code reads
  // as refused.
  const char* reason = code == DTL_OUT_OF_RANGE_ERROR ? "outside 1970-01-01..2038-01-18"
                       : code == DTL_INVALID_ERROR    ? "unreadable"
                                                      : "refused";
  PyObject* message;
  if (given == nullptr) {
    message = PyUnicode_FromFormat("%s: %s (%s)", what, dtl_errorName(code), reason);
  } else if (index >= 0) {
    // A non-negative index marks a batch item, giving e.g. "item 3: what('x'): NAME (unreadable)".
    message = PyUnicode_FromFormat("item %zd: %s(%R): %s (%s)", index, what, given,
                                   dtl_errorName(code), reason);
  } else {
    message =
        PyUnicode_FromFormat("%s(%R): %s (%s)", what, given, dtl_errorName(code), reason);
  }
  // Each failed step returns with the exception Python already set, after releasing what was built
  // so far.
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
  // The built instance is raised with its type, so the Status given to it stays attached to the
  // exception.
  PyErr_SetObject(state->error_type, error);
  Py_DECREF(error);
  return nullptr;
}

}  // namespace dtlpy
