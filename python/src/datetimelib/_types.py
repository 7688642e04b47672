"""The classes of the package: what its functions return and raise.

The functions themselves are in the compiled module ``_datetimelib``, which
imports this module when it is loaded and builds these classes' values
directly.
"""

from __future__ import annotations

import enum
import typing

#: The smallest and largest seconds count (a signed 32-bit number).
MIN_SECONDS = -(2**31)
MAX_SECONDS = 2**31 - 1


class Status(enum.IntEnum):
    """The C interface's status codes (``DtlErrorCode``); ``c_name`` gives the C name."""

    OUT_OF_RANGE_WARNING = -128
    OK = 0
    INVALID = 1
    OUT_OF_RANGE = 2
    ILLEGAL_ARGUMENT = 3
    BUFFER_OVERFLOW = 4
    MEMORY_ALLOCATION = 5
    INTERNAL = 6

    @property
    def c_name(self) -> str:
        """The name in datetimelib.h, such as ``"DTL_INVALID_ERROR"``."""
        from ._datetimelib import _error_name  # type: ignore[import]

        return _error_name(self.value)


class DateTimeError(ValueError):
    """A text, fields or a date the library refused.

    ``status`` is ``Status.INVALID`` (unreadable, or no such date) or
    ``Status.OUT_OF_RANGE`` (outside 1970-01-01..2038-01-18); the message names
    it as datetimelib.h does (``DTL_INVALID_ERROR``).
    """

    def __init__(self, message: str, status: Status) -> None:
        super().__init__(message)
        self.status = status


class FormatFlags(enum.IntEnum):
    """What of a value a locale writes."""

    DATE_AND_TIME = 0  # "%x %X"
    TIME_ONLY = 1  # "%X"
    DATE_ONLY = 2  # "%x"


class Locale(enum.IntEnum):
    """Locale identifiers with a meaning of their own.

    Any other number names a language and region: 1033 en_US, 1031 de_DE,
    1041 ja_JP, 1054 th_TH, ...
    """

    INVARIANT = 127  # "C"
    USER_DEFAULT = 1024  # LC_ALL, else LC_TIME, else LANG
    SYSTEM_DEFAULT = 2048  # the process's locale, as locale.setlocale set it


class LocalFields(typing.NamedTuple):
    """Local calendar fields of a seconds count, as the library's getters give them."""

    year: int
    month: int  # 1..12
    day: int  # 1..31
    hour: int  # 0..23
    minute: int  # 0..59
    second: int  # 0..60: 60 at a leap second that the zone inserts (right/UTC)
    day_of_week: int  # 1 = Sunday .. 7 = Saturday
    day_of_year: int  # 1..366


class LocalTime(typing.NamedTuple):
    """The local fields of a count with the offset, daylight-saving flag and
    abbreviation in force at that instant."""

    year: int
    month: int
    day: int
    hour: int
    minute: int
    second: int
    day_of_week: int
    day_of_year: int
    utc_offset: int  # seconds EAST of UTC: -14400 for New York's EDT
    is_dst: bool
    abbreviation: str  # "EDT", "CET", "+0530"


class DSTDates(typing.NamedTuple):
    """Start and end of daylight saving in a year, as local canonical texts."""

    start: str
    end: str
