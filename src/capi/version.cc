// The version of the library that runs, as its build named it.
#include "datetimelib.h"

#ifndef DATETIMELIB_VERSION_TEXT
#error "the build defines DATETIMELIB_VERSION_TEXT, the project's version"
#endif

extern "C" const char* dtl_version(void) noexcept { return DATETIMELIB_VERSION_TEXT; }
