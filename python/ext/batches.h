// The batch functions: many values in one call into the library, with the GIL
// released. Batches take any iterable, or a numpy array read and written
// through the buffer protocol, so numpy is needed neither to build nor to
// import the module.
#ifndef DATETIMELIB_PYTHON_BATCHES_H_
#define DATETIMELIB_PYTHON_BATCHES_H_

#include "module.h"

namespace dtlpy {

PyObject* LocalTimeBatch(DTLPY_ARGUMENTS);
PyObject* ParseDateTimeBatch(DTLPY_ARGUMENTS);
PyObject* ParseDateTimeGmtBatch(DTLPY_ARGUMENTS);
PyObject* ParseTolvaneDateTimeBatch(DTLPY_ARGUMENTS);
PyObject* FormatPatternBatch(DTLPY_ARGUMENTS);
PyObject* FormatGmtBatch(DTLPY_ARGUMENTS);
PyObject* FormatLocaleBatch(DTLPY_ARGUMENTS);
PyObject* FormatTolvaneBatch(DTLPY_ARGUMENTS);

}  // namespace dtlpy

#endif  // DATETIMELIB_PYTHON_BATCHES_H_
