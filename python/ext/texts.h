// Texts into and out of the library: a str or bytes as the C string it reads,
// what it writes as a str, and the items of a numpy text array packed as C
// strings for a batch.
#ifndef DATETIMELIB_PYTHON_TEXTS_H_
#define DATETIMELIB_PYTHON_TEXTS_H_

#include "module.h"
#include "status.h"

namespace dtlpy {

// A text the library reads: a str as UTF-8 (bytes that are not UTF-8 kept as
// surrogate escapes, made into `*keep`), bytes as they are.
bool TextFrom(PyObject* object, const char** data, PyObject** keep);

inline PyObject* Decode(const char* text, Py_ssize_t length) {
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
  if (DTL_FAILURE(status)) return RaiseStatus(state, status, what, nullptr);
  return Decode(stack, length);
}

// Copies fixed-width items into NUL-ended C strings, one after the other, into
// `out` (room for four bytes a code point and a NUL an item): bytes ('S') as
// they are, code points ('U') as UTF-8 with surrogate escapes back to their
// bytes. Returns false for a code point it cannot write (a lone surrogate
// outside the escapes) or a NUL inside a text, with `*bad` its item.
bool PackFixedWidth(const char* data, Py_ssize_t count, Py_ssize_t width, bool wide,
                    bool swapped, char* out, const char** pointers, Py_ssize_t* bad);

}  // namespace dtlpy

#endif  // DATETIMELIB_PYTHON_TEXTS_H_
