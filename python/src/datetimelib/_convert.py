"""What crosses the boundary between Python and the C interface: numbers
checked against their C types, texts encoded and decoded, statuses turned into
exceptions, and each thread's scratch buffer and status."""

from __future__ import annotations

import ctypes
import enum
import operator
import threading
from typing import Union

from . import _capi

Text = Union[str, bytes]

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
        return _capi.lib.dtl_errorName(self.value).decode("ascii")


class DateTimeError(ValueError):
    """A text, fields or a date the library refused.

    ``status`` is ``Status.INVALID`` (unreadable, or no such date) or
    ``Status.OUT_OF_RANGE`` (outside 1970-01-01..2038-01-18).
    """

    def __init__(self, message: str, status: Status) -> None:
        super().__init__(message)
        self.status = status


# --- Numbers -----------------------------------------------------------------------
#
# ctypes converts an int too large for its C type by wrapping it silently, so
# every number is checked here first.

_LONG_BITS = 8 * ctypes.sizeof(ctypes.c_long)
_LONG_MIN, _LONG_MAX = -(2 ** (_LONG_BITS - 1)), 2 ** (_LONG_BITS - 1) - 1


def ranged(value: int, low: int, high: int, what: str) -> int:
    value = operator.index(value)
    if not low <= value <= high:
        raise OverflowError(f"{what} {value} is outside {low}..{high}")
    return value


def count(seconds: int) -> int:
    """`seconds` as a 32-bit seconds count, or OverflowError."""
    if type(seconds) is int and MIN_SECONDS <= seconds <= MAX_SECONDS:
        return seconds
    return ranged(seconds, MIN_SECONDS, MAX_SECONDS, "seconds count")


def long(field: int) -> int:
    """A calendar field, as a C long."""
    if type(field) is int and _LONG_MIN <= field <= _LONG_MAX:
        return field
    return ranged(field, _LONG_MIN, _LONG_MAX, "field")


def unsigned(number: int) -> int:
    """A flag word or locale identifier, as a uint32_t."""
    return ranged(number, 0, 2**32 - 1, "identifier")


# --- Texts -------------------------------------------------------------------------


def encode(text: Text) -> bytes:
    """A text as the C string the library reads: UTF-8, or bytes as they are."""
    if isinstance(text, str):
        data = text.encode("utf-8", "surrogateescape")
    elif isinstance(text, bytes):
        data = bytes(text)
    else:
        raise TypeError(f"a text must be str or bytes, not {type(text).__name__}")
    if b"\0" in data:
        raise ValueError("embedded null character")
    return data


def decode(data: bytes) -> str:
    """A text the library wrote; bytes that are not UTF-8 become surrogate escapes."""
    return data.decode("utf-8", "surrogateescape")


# --- Statuses ----------------------------------------------------------------------


def check(status: int, what: str) -> None:
    """Raises for a failure that is not the caller's text or fields."""
    if status <= 0:
        return
    if status == Status.MEMORY_ALLOCATION:
        raise MemoryError(f"{what}: the library ran out of memory")
    raise RuntimeError(f"{what}: {Status(status).c_name}")


def refused(status: int, what: str, given: object) -> DateTimeError:
    """The DateTimeError of a refused text or fields, naming the status."""
    code = Status(status)
    reason = (
        "outside 1970-01-01..2038-01-18" if code == Status.OUT_OF_RANGE else "unreadable"
    )
    return DateTimeError(f"{what}({given!r}): {code.c_name} ({reason})", code)


def value(seconds: int, status: int, what: str, given: object) -> int:
    """The count a reader or the field constructor gave, or its exception."""
    if status == 0:
        return seconds
    if status in (Status.INVALID, Status.OUT_OF_RANGE):
        raise refused(status, what, given)
    check(status, what)
    return seconds


# --- Each thread's scratch ---------------------------------------------------------
#
# A text of most patterns fits in the scratch buffer; a longer one is written
# again into a buffer of its length. Per thread, since other threads run while
# a call is in the library.

SCRATCH_CAPACITY = 128


class _Scratch(threading.local):
    def __init__(self) -> None:
        self.buffer = ctypes.create_string_buffer(SCRATCH_CAPACITY)
        self.status = ctypes.c_int(0)
        self.fields = _capi.DtlFields()


scratch = _Scratch()
