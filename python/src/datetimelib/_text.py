"""The writers and readers, one value at a time."""

from __future__ import annotations

import ctypes

from . import _capi
from ._convert import (
    SCRATCH_CAPACITY,
    Status,
    Text,
    check,
    count,
    decode,
    encode,
    scratch,
    unsigned,
    value,
)
from ._locale_ids import FormatFlags, Locale

_lib = _capi.lib


def _write(what: str, write, *arguments) -> str:
    """Calls a writer that takes (..., buffer, capacity, status) last."""
    buffer, status = scratch.buffer, scratch.status
    status.value = 0
    length = write(*arguments, buffer, SCRATCH_CAPACITY, status)
    if status.value:
        if status.value == Status.BUFFER_OVERFLOW:
            buffer = ctypes.create_string_buffer(length + 1)
            status.value = 0
            write(*arguments, buffer, length + 1, status)
        check(status.value, what)
    return decode(buffer.value)


def format(seconds: int, pattern: str) -> str:  # noqa: A001 - the library's name
    """The count in local time, in a strftime pattern (``AdDateTime::Format``);
    names such as %a in the process's locale.

        >>> os.environ["TZ"] = "America/New_York"
        >>> format(1053194589, "%Y-%m-%d %H:%M:%S")
        '2003-05-17 14:03:09'
    """
    return _write("format", _lib.dtl_format, count(seconds), encode(pattern))


def format_gmt(seconds: int, pattern: str) -> str:
    """The count in UTC, in a strftime pattern; %Z writes "GMT".

        >>> format_gmt(1000000000, "%Y-%m-%d %H:%M:%S %Z")
        '2001-09-09 01:46:40 GMT'
    """
    return _write("format_gmt", _lib.dtl_formatGMT, count(seconds), encode(pattern))


def format_locale(seconds: int, locale: int = Locale.USER_DEFAULT,
                  flags: int = FormatFlags.DATE_AND_TIME) -> str:
    """The count in local time as a locale writes it (``AdDateTime::Format(flags,
    locale)``): its "%x %X", "%x" or "%X". An unknown identifier, or a locale that
    is not installed, writes as "C".

        >>> os.environ["TZ"] = "America/New_York"
        >>> format_locale(1053194589, Locale.INVARIANT, FormatFlags.TIME_ONLY)
        '14:03:09'
    """
    return _write("format_locale", _lib.dtl_formatLocale, count(seconds), unsigned(flags),
                  unsigned(locale))


def format_tolvane(seconds: int) -> str:
    """The compact form "DD-Mon-YYYY.HH:MM:SS" in local time (``FormatTolvane``).

        >>> os.environ["TZ"] = "UTC"
        >>> format_tolvane(1000000000)
        '09-Sep-2001.01:46:40'
    """
    return _write("format_tolvane", _lib.dtl_formatTolvane, count(seconds))


def _read(what: str, read, text: Text) -> int:
    status = scratch.status
    status.value = 0
    seconds = read(encode(text), status)
    return value(seconds, status.value, what, text)


def parse_date_time(text: Text) -> int:
    """Reads local time in the process's locale (``AdDateTime::ParseDateTime``):
    the canonical "2003-05-17 14:03:09" (or with "T") in every locale, a date or a
    time of day alone, and the locale's own forms, as ``format_locale`` writes them.

    Raises DateTimeError: ``INVALID`` for an unreadable text or impossible fields,
    ``OUT_OF_RANGE`` outside 1970-01-01..2038-01-18.

        >>> os.environ["TZ"] = "America/New_York"
        >>> parse_date_time("2003-05-17 14:03:09")
        1053194589
    """
    return _read("parse_date_time", _lib.dtl_parseDateTime, text)


def parse_date_time_gmt(text: Text) -> int:
    """Reads the same forms as UTC (``AdDateTime::ParseDateTimeGMT``); a time of day
    alone is out of range.

        >>> parse_date_time_gmt("2001-09-09 01:46:40")
        1000000000
    """
    return _read("parse_date_time_gmt", _lib.dtl_parseDateTimeGMT, text)


def parse_tolvane_date_time(text: Text) -> int:
    """Reads a date as a person types it (``AdDateTime::ParseTolvaneDateTime``):
    "yesterday.14:30", "today", "Fri.09:00", "10:30", "now", the compact form,
    with "UTC" or "UTC+2" after the time. English words, in every locale.

    Raises DateTimeError (``INVALID``) for anything else, a date outside the range
    included.

        >>> parse_tolvane_date_time("05-Jan-2003.10:00 UTC+2")
        1041768000
    """
    return _read("parse_tolvane_date_time", _lib.dtl_parseTolvaneDateTime, text)
