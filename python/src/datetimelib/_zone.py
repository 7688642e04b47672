"""The zone questions and the daylight-saving dates."""

from __future__ import annotations

import ctypes
import os
from typing import NamedTuple, Optional, Union

from . import _capi
from ._convert import MAX_SECONDS, MIN_SECONDS, check, decode, ranged, scratch

_lib = _capi.lib


class DSTDates(NamedTuple):
    """Start and end of daylight saving in a year, as local canonical texts."""

    start: str
    end: str


def get_gmt_offset() -> float:
    """The zone's standard offset from GMT in minutes, positive WEST of Greenwich:
    300.0 in New York, -60.0 in Berlin (``AdDateTime::GetGMTOffset``)."""
    status = scratch.status
    status.value = 0
    minutes = _lib.dtl_getGMTOffset(status)
    check(status.value, "get_gmt_offset")
    return minutes


def uses_dst() -> bool:
    """Whether the zone's current rule has daylight saving (``AdDateTime::UsesDST``)."""
    status = scratch.status
    status.value = 0
    answer = _lib.dtl_usesDST(status)
    check(status.value, "uses_dst")
    return bool(answer)


# Room for either text: 19 bytes, or a kept text of six int32 fields.
_DATE_CAPACITY = 72


def _dst_dates(what: str, ask, *arguments) -> Optional[DSTDates]:
    start = ctypes.create_string_buffer(_DATE_CAPACITY)
    end = ctypes.create_string_buffer(_DATE_CAPACITY)
    status = scratch.status
    status.value = 0
    longer = ask(*arguments, start, _DATE_CAPACITY, end, _DATE_CAPACITY, status)
    check(status.value, what)
    if longer == 0:
        return None
    return DSTDates(decode(start.value), decode(end.value))


def _year(year: int) -> int:
    return ranged(year, MIN_SECONDS, MAX_SECONDS, "year")


def generate_dst_dates(year: int) -> Optional[DSTDates]:
    """When daylight saving starts and ends in ``year`` under the zone's current
    rule (``AdDateTime::GenerateDSTDates``): the start is the last second before
    the change, the end the local time of the change back. None in a zone without
    daylight saving. Dates outside the range are the library's kept texts
    ("2039/3/13 1:59:59").

        >>> os.environ["TZ"] = "America/New_York"
        >>> generate_dst_dates(2007)
        DSTDates(start='2007-03-11 01:59:59', end='2007-11-04 02:00:00')
    """
    return _dst_dates("generate_dst_dates", _lib.dtl_generateDSTDates, _year(year))


def get_dst_dates(directory: Union[str, "os.PathLike[str]", None],
                  year: int) -> Optional[DSTDates]:
    """The same, from the table ``directory``/dst_dates.dat when it has an entry
    for the year (``AdDateTime::GetDSTDates``); ``None`` as directory reads no
    table."""
    folder = None if directory is None else os.fsencode(directory)
    if folder is not None and b"\0" in folder:
        raise ValueError("embedded null character")
    return _dst_dates("get_dst_dates", _lib.dtl_getDSTDates, folder, _year(year))
