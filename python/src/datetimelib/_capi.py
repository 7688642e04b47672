"""The C interface of datetimelib (include/datetimelib.h), as ctypes sees it.

This module alone talks to the shared library: it loads the copy built into
the package and declares each function's C signature, so that ctypes converts
and checks every argument. ctypes releases the GIL for the length of each
foreign call, so a batch entry point runs its whole loop with the GIL
released.
"""

from __future__ import annotations

import ctypes
from ctypes import POINTER, c_char_p, c_double, c_int, c_int32, c_long, c_uint32
from pathlib import Path


def _load() -> ctypes.CDLL:
    """The package's own libdatetimelib, named after its SONAME."""
    here = Path(__file__).resolve().parent
    found = sorted(here.glob("libdatetimelib.so.*"))
    if not found:
        raise ImportError(
            f"datetimelib: no libdatetimelib.so.* in {here}; "
            "the package was installed without its library"
        )
    # CDLL, not PyDLL: the GIL is released during each call.
    return ctypes.CDLL(str(found[0]))


lib = _load()

# DtlErrorCode is a C enum: an int.
c_status = c_int
c_status_p = POINTER(c_int)


class DtlFields(ctypes.Structure):
    _fields_ = [
        ("year", c_long),
        ("month", c_long),
        ("day", c_long),
        ("hour", c_long),
        ("minute", c_long),
        ("second", c_long),
        ("dayOfWeek", c_long),
        ("dayOfYear", c_long),
    ]


def _declare(name: str, restype, *argtypes) -> None:
    function = getattr(lib, name)
    function.restype = restype
    function.argtypes = list(argtypes)


_declare("dtl_errorName", c_char_p, c_status)
_declare("dtl_getTickCount", c_int32, c_status_p)
_declare("dtl_fromLocalFields", c_int32, *[c_long] * 6, c_status_p)
_declare("dtl_getLocalFields", None, c_int32, POINTER(DtlFields), c_status_p)
_declare("dtl_isLeapYear", c_int32, c_long)
_declare("dtl_getDaysInMonth", c_long, c_long, c_long)
for _name in ("dtl_getWeekStartDate", "dtl_getWeekEndDate"):
    _declare(_name, c_int32, c_long, c_long, c_long, c_status_p)

for _name in ("dtl_format", "dtl_formatGMT"):
    _declare(_name, c_int32, c_int32, c_char_p, c_char_p, c_int32, c_status_p)
_declare("dtl_formatLocale", c_int32, c_int32, c_uint32, c_uint32, c_char_p, c_int32,
         c_status_p)
_declare("dtl_formatTolvane", c_int32, c_int32, c_char_p, c_int32, c_status_p)
for _name in ("dtl_parseDateTime", "dtl_parseDateTimeGMT", "dtl_parseTolvaneDateTime"):
    _declare(_name, c_int32, c_char_p, c_status_p)

for _name in ("dtl_parseDateTimeBatch", "dtl_parseDateTimeGMTBatch",
              "dtl_parseTolvaneDateTimeBatch"):
    _declare(_name, c_int32, POINTER(c_char_p), c_int32, POINTER(c_int32),
             POINTER(c_status), c_status_p)
for _name in ("dtl_formatBatch", "dtl_formatGMTBatch"):
    _declare(_name, c_int32, POINTER(c_int32), c_int32, c_char_p, c_char_p, c_int32,
             c_status_p)
_declare("dtl_formatLocaleBatch", c_int32, POINTER(c_int32), c_int32, c_uint32,
         c_uint32, c_char_p, c_int32, c_status_p)
_declare("dtl_formatTolvaneBatch", c_int32, POINTER(c_int32), c_int32, c_char_p,
         c_int32, c_status_p)

_declare("dtl_getGMTOffset", c_double, c_status_p)
_declare("dtl_usesDST", c_int32, c_status_p)
_declare("dtl_generateDSTDates", c_int32, c_int32, c_char_p, c_int32, c_char_p,
         c_int32, c_status_p)
_declare("dtl_getDSTDates", c_int32, c_char_p, c_int32, c_char_p, c_int32, c_char_p,
         c_int32, c_status_p)
