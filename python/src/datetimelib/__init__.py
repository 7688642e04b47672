"""Calendar date-times as host applications read and write them.

A Python face of datetimelib: the same answers as its C++ and C interfaces,
for scripts around a host application that must agree with it to the second.
The functions are a compiled module over the library's C interface.

A point in time is a *seconds count*: an ``int`` of seconds since 1970-01-01
00:00:00 UTC, that is a POSIX timestamp, which a value of the library holds in
32 bits. Readers give one, writers take one (or a ``datetime``: an aware one by
its instant, a naive one as local time), and ``to_datetime`` and
``from_datetime`` convert to and from ``datetime`` objects.

Local time is the process's time zone (``TZ``, else /etc/localtime) at the
moment of each call, so ``os.environ["TZ"] = ...`` is seen by the next call;
texts are read and written in the process's locale (``locale.setlocale``).

    >>> import datetimelib as dtl
    >>> seconds = dtl.parse_tolvane_date_time("05-Jan-2003.10:00 UTC+2")
    >>> seconds
    1041768000
    >>> dtl.format_gmt(seconds, "%Y-%m-%d %H:%M:%S")
    '2003-01-05 12:00:00'

Texts go in and out as ``str``: UTF-8, with bytes that are not UTF-8 kept as
surrogate escapes (so a text written in a Latin-1 locale reads back); ``bytes``
are taken as they are. An unreadable text raises ``DateTimeError``, a
``ValueError`` that names the status; a count beyond 32 bits ``OverflowError``.
"""

import warnings as _warnings

from ._types import (
    MAX_SECONDS,
    MIN_SECONDS,
    DateTimeError,
    DSTDates,
    FormatFlags,
    Locale,
    LocalFields,
    LocalTime,
    Status,
)
from ._datetimelib import (
    __version__,
    format_gmt,
    format_gmt_batch,
    format_locale,
    format_locale_batch,
    format_pattern,
    format_pattern_batch,
    format_tolvane,
    format_tolvane_batch,
    from_datetime,
    from_local_fields,
    from_timestamp,
    generate_dst_date_counts,
    generate_dst_dates,
    get_days_in_month,
    get_dst_date_counts,
    get_dst_dates,
    get_gmt_offset,
    get_tick_count,
    get_week_end_date,
    get_week_start_date,
    is_leap_year,
    local_fields,
    local_time,
    local_time_batch,
    parse_date_time,
    parse_date_time_batch,
    parse_date_time_gmt,
    parse_date_time_gmt_batch,
    parse_tolvane_date_time,
    parse_tolvane_date_time_batch,
    to_datetime,
    uses_dst,
)

#: The former name of format_pattern_batch, kept.
format_batch = format_pattern_batch


def format(seconds, pattern):  # noqa: A001 - the former name, kept for a release
    """Deprecated: the former name of ``format_pattern``, which it calls.

    It shadowed the builtin ``format``; it warns (DeprecationWarning) and goes
    in the next release.
    """
    _warnings.warn(
        "datetimelib.format is deprecated, use datetimelib.format_pattern",
        DeprecationWarning,
        stacklevel=2,
    )
    return format_pattern(seconds, pattern)


__all__ = [
    "__version__",
    "MAX_SECONDS",
    "MIN_SECONDS",
    "DSTDates",
    "DateTimeError",
    "FormatFlags",
    "Locale",
    "LocalFields",
    "LocalTime",
    "Status",
    "format",
    "format_batch",
    "format_gmt",
    "format_gmt_batch",
    "format_locale",
    "format_locale_batch",
    "format_pattern",
    "format_pattern_batch",
    "format_tolvane",
    "format_tolvane_batch",
    "from_datetime",
    "from_local_fields",
    "from_timestamp",
    "generate_dst_date_counts",
    "generate_dst_dates",
    "get_days_in_month",
    "get_dst_date_counts",
    "get_dst_dates",
    "get_gmt_offset",
    "get_tick_count",
    "get_week_end_date",
    "get_week_start_date",
    "is_leap_year",
    "local_fields",
    "local_time",
    "local_time_batch",
    "parse_date_time",
    "parse_date_time_batch",
    "parse_date_time_gmt",
    "parse_date_time_gmt_batch",
    "parse_tolvane_date_time",
    "parse_tolvane_date_time_batch",
    "to_datetime",
    "uses_dst",
]

# The public classes are the package's: tracebacks and reprs say
# datetimelib.DateTimeError, not the module that defines it.
for _class in (DateTimeError, Status, FormatFlags, Locale, LocalFields, LocalTime, DSTDates):
    _class.__module__ = __name__
del _class
