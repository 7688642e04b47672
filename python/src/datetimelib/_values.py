"""Counts from fields and fields from counts, the calendar questions, and the
conversions to and from datetime objects and POSIX timestamps."""

from __future__ import annotations

from datetime import datetime, timedelta, timezone, tzinfo
from typing import Dict, NamedTuple, Optional

from . import _capi
from ._convert import check, count, long, scratch, value

_lib = _capi.lib
_EPOCH = datetime(1970, 1, 1)
_SECOND = timedelta(seconds=1)


class LocalFields(NamedTuple):
    """Local calendar fields of a seconds count, as the library's getters give them."""

    year: int
    month: int  # 1..12
    day: int  # 1..31
    hour: int  # 0..23
    minute: int  # 0..59
    second: int  # 0..60: 60 at a leap second that the zone inserts (right/UTC)
    day_of_week: int  # 1 = Sunday .. 7 = Saturday
    day_of_year: int  # 1..366


def get_tick_count() -> int:
    """The current time as a seconds count (``AdDateTime::GetTickCount``)."""
    status = scratch.status
    status.value = 0
    seconds = _lib.dtl_getTickCount(status)
    check(status.value, "get_tick_count")
    return seconds


def from_local_fields(year: int, month: int, day: int, hour: int = 0, minute: int = 0,
                      second: int = 0) -> int:
    """The field constructor: the count of local fields, carried as ``mktime``
    carries them (month 13 is January of the next year).

    Raises DateTimeError (``Status.OUT_OF_RANGE``) outside 1970-01-01..2038-01-18.
    A local time skipped by a DST change moves forward by the gap; one that
    occurs twice gives its first occurrence.

        >>> os.environ["TZ"] = "America/New_York"
        >>> from_local_fields(2003, 6, 18, 14, 30)
        1055961000
    """
    status = scratch.status
    status.value = 0
    seconds = _lib.dtl_fromLocalFields(long(year), long(month), long(day), long(hour),
                                       long(minute), long(second), status)
    return value(seconds, status.value, "from_local_fields",
                 (year, month, day, hour, minute, second))


def local_fields(seconds: int) -> LocalFields:
    """The local calendar fields of a count (the getters ``GetYear`` .. ``GetDayOfYear``).

        >>> os.environ["TZ"] = "America/New_York"
        >>> local_fields(1055961000)
        LocalFields(year=2003, month=6, day=18, hour=14, minute=30, second=0, day_of_week=4, day_of_year=169)
    """
    fields, status = scratch.fields, scratch.status
    status.value = 0
    _lib.dtl_getLocalFields(count(seconds), fields, status)
    check(status.value, "local_fields")
    # The struct is eight C longs: read them in one go.
    return LocalFields._make(memoryview(fields).cast("B").cast("l").tolist())


def is_leap_year(year: int) -> bool:
    """Whether ``year`` is a leap year of the Gregorian calendar."""
    return bool(_lib.dtl_isLeapYear(long(year)))


def get_days_in_month(year: int, month: int) -> int:
    """The days of ``month`` in ``year`` (30 for a month number outside 1..12)."""
    return _lib.dtl_getDaysInMonth(long(year), long(month))


def get_week_start_date(year: int, month: int, day: int) -> int:
    """00:00 local time of the Sunday of the Sunday-to-Saturday week of a date.

    Raises DateTimeError: ``INVALID`` for a date the field constructor refuses,
    ``OUT_OF_RANGE`` when the week leaves the range.
    """
    status = scratch.status
    status.value = 0
    seconds = _lib.dtl_getWeekStartDate(long(year), long(month), long(day), status)
    return value(seconds, status.value, "get_week_start_date", (year, month, day))


def get_week_end_date(year: int, month: int, day: int) -> int:
    """00:00 local time of the Saturday of the Sunday-to-Saturday week of a date."""
    status = scratch.status
    status.value = 0
    seconds = _lib.dtl_getWeekEndDate(long(year), long(month), long(day), status)
    return value(seconds, status.value, "get_week_end_date", (year, month, day))


# A zone has few offsets, so their timezone objects are kept, a bounded few.
_offset_zones: Dict[timedelta, timezone] = {}


def _fixed_zone(offset: timedelta) -> timezone:
    zone = _offset_zones.get(offset)
    if zone is None:
        if len(_offset_zones) >= 64:
            _offset_zones.clear()
        zone = _offset_zones[offset] = timezone(offset)
    return zone


def to_datetime(seconds: int, tz: Optional[tzinfo] = None) -> datetime:
    """The aware ``datetime`` of a seconds count.

    With ``tz``, as ``datetime.fromtimestamp(seconds, tz)``; without, in the
    process's zone as the library reads it: the local fields with their UTC
    offset as a fixed ``timezone``.

    A ``datetime`` has no second 60: an inserted leap second (in a zone such as
    ``right/UTC``) gives the last microsecond of its minute, 23:59:59.999999,
    with the offset of the second before it, so that it still comes after that
    second and before the next. ``from_datetime`` gives that second's count back.

        >>> to_datetime(1000000000, timezone.utc)
        datetime.datetime(2001, 9, 9, 1, 46, 40, tzinfo=datetime.timezone.utc)
    """
    seconds = count(seconds)
    if tz is not None:
        return datetime.fromtimestamp(seconds, tz)
    fields = local_fields(seconds)
    if fields.second == 60:
        wall = datetime(*fields[:5], 59)
        zone = _fixed_zone(wall + _SECOND - _EPOCH - seconds * _SECOND)
        return wall.replace(microsecond=999999, tzinfo=zone)
    wall = datetime(*fields[:6])
    return wall.replace(tzinfo=_fixed_zone(wall - _EPOCH - seconds * _SECOND))


def from_datetime(moment: datetime) -> int:
    """The seconds count of an aware ``datetime``; microseconds are dropped
    (toward the past). A naive ``datetime`` is a ValueError: its zone is unknown.

        >>> from_datetime(datetime(2001, 9, 9, 1, 46, 40, 999999, timezone.utc))
        1000000000
    """
    offset = moment.utcoffset()
    if offset is None:
        raise ValueError("a naive datetime has no instant: give it a tzinfo")
    return count((moment.replace(tzinfo=None) - offset - _EPOCH) // _SECOND)


def from_timestamp(timestamp: float) -> int:
    """The seconds count of a POSIX timestamp, its fraction dropped toward the past.

        >>> from_timestamp(-0.5)
        -1
    """
    return count(int(timestamp // 1))
