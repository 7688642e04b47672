"""The readers and writers over many values, one call into the library each.

The library loops over the items with the GIL released (ctypes releases it for
every foreign call); what is left in Python is converting the items, done with
whole-list operations rather than an item at a time where it can be.
"""

from __future__ import annotations

import ctypes
import operator
from array import array
from itertools import accumulate, chain
from typing import Iterable, List, Optional, Tuple

from . import _capi, _text
from ._convert import (
    Status,
    Text,
    DateTimeError,
    check,
    decode,
    encode,
    refused,
    scratch,
    unsigned,
)
from ._locale_ids import FormatFlags, Locale

_lib = _capi.lib

# array("i") holds the 32-bit counts and statuses, array of pointers the texts.
assert array("i").itemsize == 4
_POINTER_CODE = {8: "Q", 4: "I"}[ctypes.sizeof(ctypes.c_void_p)]


def _packed(items: list) -> Tuple[bytes, Iterable[int]]:
    """The texts as one block of C strings, each ended by a NUL, and the byte
    length of each. Large objects are made once each: on this kind of machine a
    fresh large block costs more in page faults than the library's work."""
    try:
        joined = "\0".join(chain(items, ("",)))  # all str: one encode for them all
    except TypeError:
        encoded = [encode(item) for item in items]
        return b"\0".join(chain(encoded, (b"",))), map(len, encoded)
    if joined.count("\0") != len(items):
        for item in items:
            encode(item)  # raises for the text holding a NUL
    block = joined.encode("utf-8", "surrogateescape")
    if len(block) == len(joined):  # one byte a character: the str lengths hold
        return block, map(len, items)
    return block, map(len, block.split(b"\0")[:-1])


def _read_batch(what: str, read, texts: Iterable[Text], errors: str) -> list:
    if errors not in ("raise", "none"):
        raise ValueError(f"errors must be 'raise' or 'none', not {errors!r}")
    items = list(texts)
    number = len(items)
    if number == 0:
        return []
    block, lengths = _packed(items)
    # Text i starts after the texts before it and their i NULs: the running sum
    # of the lengths plus base + i, computed without a Python call per text.
    base = ctypes.cast(ctypes.c_char_p(block), ctypes.c_void_p).value
    pointers = array(_POINTER_CODE, map(operator.add, accumulate(lengths, initial=0),
                                        range(base, base + number)))
    seconds = array("i", (0,)) * number
    statuses = array("i", (0,)) * number
    status = scratch.status
    status.value = 0
    read((ctypes.c_char_p * number).from_buffer(pointers), number,
         (ctypes.c_int32 * number).from_buffer(seconds),
         (ctypes.c_int * number).from_buffer(statuses), status)
    check(status.value, what)
    results: List[Optional[int]] = seconds.tolist()
    if any(statuses):
        for index, item_status in enumerate(statuses):
            if item_status == 0:
                continue
            if item_status not in (Status.INVALID, Status.OUT_OF_RANGE):
                check(item_status, f"{what}, item {index}")
            if errors == "raise":
                error = refused(item_status, what, items[index])
                raise DateTimeError(f"item {index}: {error}", error.status)
            results[index] = None
    return results


def parse_date_time_batch(texts: Iterable[Text], *, errors: str = "raise") -> list:
    """``parse_date_time`` of each text, in one call into the library.

    With ``errors="raise"`` the first refused text raises DateTimeError naming its
    index; with ``errors="none"`` its count is None.

        >>> parse_date_time_batch(["2003-05-17", "tomorrow"], errors="none")[1] is None
        True
    """
    return _read_batch("parse_date_time_batch", _lib.dtl_parseDateTimeBatch, texts, errors)


def parse_date_time_gmt_batch(texts: Iterable[Text], *, errors: str = "raise") -> list:
    """``parse_date_time_gmt`` of each text, in one call into the library."""
    return _read_batch("parse_date_time_gmt_batch", _lib.dtl_parseDateTimeGMTBatch, texts,
                       errors)


def parse_tolvane_date_time_batch(texts: Iterable[Text], *, errors: str = "raise") -> list:
    """``parse_tolvane_date_time`` of each text, in one call into the library."""
    return _read_batch("parse_tolvane_date_time_batch",
                       _lib.dtl_parseTolvaneDateTimeBatch, texts, errors)


def _write_batch(what: str, write, counts: Iterable[int], first_length,
                 *arguments) -> List[str]:
    """Writes the counts with `write`; `first_length(count)` is the length of
    one text, from which the buffer is sized for all (a text longer than the
    first costs one more call). A buffer much larger than the texts costs more
    than that second call: its pages are touched afresh at every batch."""
    try:
        values = array("i", counts)  # refuses what a 32-bit count cannot hold
    except OverflowError:
        raise OverflowError(f"{what}: a count is not a 32-bit seconds count") from None
    number = len(values)
    if number == 0:
        return []
    items = (ctypes.c_int32 * number).from_buffer(values)
    capacity = number * (first_length(values[0]) + 1)
    buffer = ctypes.create_string_buffer(capacity)
    status = scratch.status
    status.value = 0
    needed = write(items, number, *arguments, buffer, capacity, status)
    if status.value == Status.BUFFER_OVERFLOW:
        capacity = needed
        buffer = ctypes.create_string_buffer(capacity)
        status.value = 0
        needed = write(items, number, *arguments, buffer, capacity, status)
    check(status.value, what)
    # The texts, each followed by a NUL: one decode, one split.
    return decode(ctypes.string_at(buffer, needed - 1)).split("\0")


def format_batch(counts: Iterable[int], pattern: str) -> List[str]:
    """``format`` of each count with one pattern, in one call into the library."""
    data = encode(pattern)
    return _write_batch("format_batch", _lib.dtl_formatBatch, counts,
                        lambda first: len(encode(_text.format(first, pattern))), data)


def format_gmt_batch(counts: Iterable[int], pattern: str) -> List[str]:
    """``format_gmt`` of each count with one pattern, in one call into the library."""
    data = encode(pattern)
    return _write_batch("format_gmt_batch", _lib.dtl_formatGMTBatch, counts,
                        lambda first: len(encode(_text.format_gmt(first, pattern))), data)


def format_locale_batch(counts: Iterable[int], locale: int = Locale.USER_DEFAULT,
                        flags: int = FormatFlags.DATE_AND_TIME) -> List[str]:
    """``format_locale`` of each count, in one call into the library."""
    flags, locale = unsigned(flags), unsigned(locale)
    return _write_batch(
        "format_locale_batch", _lib.dtl_formatLocaleBatch, counts,
        lambda first: len(encode(_text.format_locale(first, locale, flags))), flags, locale)


def format_tolvane_batch(counts: Iterable[int]) -> List[str]:
    """``format_tolvane`` of each count, in one call into the library.

        >>> os.environ["TZ"] = "UTC"
        >>> format_tolvane_batch([0, 1000000000])
        ['01-Jan-1970.00:00:00', '09-Sep-2001.01:46:40']
    """
    return _write_batch("format_tolvane_batch", _lib.dtl_formatTolvaneBatch, counts,
                        lambda first: 20)
