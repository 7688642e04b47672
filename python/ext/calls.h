// The functions of one value: each reads its arguments, makes one call into
// the library and gives its answer, or raises on its status.
#ifndef DATETIMELIB_PYTHON_CALLS_H_
#define DATETIMELIB_PYTHON_CALLS_H_

#include "module.h"

namespace dtlpy {

// Fields and values
PyObject* GetTickCount(PyObject* module, PyObject* unused);
PyObject* FromLocalFields(DTLPY_ARGUMENTS);
PyObject* LocalFields(DTLPY_ARGUMENTS);
PyObject* LocalTime(DTLPY_ARGUMENTS);
PyObject* IsLeapYear(DTLPY_ARGUMENTS);
PyObject* GetDaysInMonth(DTLPY_ARGUMENTS);
PyObject* GetWeekStartDate(DTLPY_ARGUMENTS);
PyObject* GetWeekEndDate(DTLPY_ARGUMENTS);
PyObject* ToDatetime(DTLPY_ARGUMENTS);
PyObject* FromDatetime(DTLPY_ARGUMENTS);
PyObject* FromTimestamp(DTLPY_ARGUMENTS);

// Writers and readers
PyObject* FormatPattern(DTLPY_ARGUMENTS);
PyObject* FormatGmt(DTLPY_ARGUMENTS);
PyObject* FormatLocale(DTLPY_ARGUMENTS);
PyObject* FormatTolvane(DTLPY_ARGUMENTS);
PyObject* ParseDateTime(DTLPY_ARGUMENTS);
PyObject* ParseDateTimeGmt(DTLPY_ARGUMENTS);
PyObject* ParseTolvaneDateTime(DTLPY_ARGUMENTS);

// Zone questions
PyObject* GetGmtOffset(PyObject* module, PyObject* unused);
PyObject* UsesDst(PyObject* module, PyObject* unused);
PyObject* GenerateDstDates(DTLPY_ARGUMENTS);
PyObject* GetDstDates(DTLPY_ARGUMENTS);
PyObject* GenerateDstDateCounts(DTLPY_ARGUMENTS);
PyObject* GetDstDateCounts(DTLPY_ARGUMENTS);
PyObject* ErrorName(PyObject* module, PyObject* code);

// A LocalTime of the package from the library's struct (local_time_batch's
// items too).
PyObject* LocalTimeRecord(ModuleState* state, DtlLocalTime* local);

}  // namespace dtlpy

#endif  // DATETIMELIB_PYTHON_CALLS_H_
