"""Refusals, the ends of the range and the conversions at the edges."""

import inspect
import struct
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

import pytest

import datetimelib as dtl

INVALID, OUT_OF_RANGE = dtl.Status.INVALID, dtl.Status.OUT_OF_RANGE


@pytest.mark.parametrize("reader,text,status", [
    # impossible fields
    (dtl.parse_date_time, "2003-02-30 00:00:00", INVALID),
    (dtl.parse_date_time, "2003-05-17 24:00:00", INVALID),
    (dtl.parse_date_time_gmt, "2003-05-17 14:03:60", INVALID),
    (dtl.parse_date_time, "", INVALID),
    (dtl.parse_date_time, "2003-05-17 14:03:09 trailing", INVALID),
    # just outside the range, either end
    (dtl.parse_date_time_gmt, "1969-12-31 23:59:59", OUT_OF_RANGE),
    (dtl.parse_date_time_gmt, "2038-01-19 00:00:00", OUT_OF_RANGE),
    (dtl.parse_date_time, "2040-01-01 00:00:00", OUT_OF_RANGE),
    (dtl.parse_date_time_gmt, "14:30", OUT_OF_RANGE),  # a time alone is 1970 in UTC
])
def test_refused_texts_raise_value_error_naming_the_status(reader, text, status, set_zone):
    set_zone("UTC")
    with pytest.raises(ValueError) as raised:
        reader(text)
    assert isinstance(raised.value, dtl.DateTimeError)
    assert raised.value.status is status
    assert status.c_name in str(raised.value) and repr(text) in str(raised.value)


@pytest.mark.parametrize("reader,text,seconds", [
    (dtl.parse_date_time_gmt, "1970-01-01 00:00:00", 0),
    (dtl.parse_date_time_gmt, "2038-01-18 23:59:59", 2147471999),
    (dtl.parse_date_time, "14:30", 52200),
    (dtl.parse_date_time, b"2003-05-17T14:03:09", 1053180189),
])
def test_texts_at_the_ends_of_the_range(reader, text, seconds, set_zone):
    set_zone("UTC")
    assert reader(text) == seconds


@pytest.mark.parametrize("call,status", [
    (lambda: dtl.from_local_fields(1969, 12, 31, 23, 59, 59), OUT_OF_RANGE),
    (lambda: dtl.from_local_fields(2038, 1, 19), OUT_OF_RANGE),
    (lambda: dtl.get_week_start_date(1970, 1, 3), OUT_OF_RANGE),  # Sunday 1969-12-28
    (lambda: dtl.get_week_end_date(2038, 1, 17), OUT_OF_RANGE),  # Saturday 2038-01-23
    (lambda: dtl.get_week_start_date(1969, 12, 31), INVALID),  # no such value
])
def test_refused_fields(call, status, set_zone):
    set_zone("UTC")
    with pytest.raises(dtl.DateTimeError) as raised:
        call()
    assert raised.value.status is status


def test_fields_at_the_ends_of_the_range(set_zone):
    set_zone("UTC")
    assert dtl.from_local_fields(1970, 1, 1) == 0
    assert dtl.from_local_fields(2038, 1, 18, 23, 59, 59) == 2147471999
    assert dtl.from_local_fields(2000, 13, 1) == dtl.from_local_fields(2001, 1, 1)
    assert dtl.get_week_start_date(2003, 6, 18) == dtl.from_local_fields(2003, 6, 15)
    assert dtl.get_week_end_date(2003, 6, 18) == dtl.from_local_fields(2003, 6, 21)
    assert [dtl.is_leap_year(y) for y in (1900, 2000, 2004, 2003)] == [False, True, True, False]
    assert [dtl.get_days_in_month(2004, m) for m in (2, 4, 13)] == [29, 30, 30]


def test_fields_at_the_ends_of_a_c_long(set_zone):
    """A calendar field is a C long: 64 bits here, 32 on i386 and armhf. Just
    past its bounds nothing wraps."""
    set_zone("UTC")
    bits = 8 * struct.calcsize("l")
    low, high = -(2 ** (bits - 1)), 2 ** (bits - 1) - 1
    assert [dtl.is_leap_year(low), dtl.is_leap_year(high)] == [True, False]
    assert [dtl.get_days_in_month(low, 2), dtl.get_days_in_month(high, 2)] == [29, 28]
    for year in (low, high):
        with pytest.raises(dtl.DateTimeError) as raised:
            dtl.from_local_fields(year, 1, 1)
        assert raised.value.status is OUT_OF_RANGE
    for year in (low - 1, high + 1):
        with pytest.raises(OverflowError):
            dtl.is_leap_year(year)
        with pytest.raises(OverflowError):
            dtl.from_local_fields(2003, year, 1)


@pytest.mark.parametrize("call,error", [
    # numbers beyond their C types: nothing wraps
    (lambda: dtl.format_pattern(2**31, "%F"), OverflowError),
    (lambda: dtl.format_tolvane(-(2**31) - 1), OverflowError),
    (lambda: dtl.format_tolvane_batch([0, 2**31]), OverflowError),
    (lambda: dtl.format_tolvane_batch(iter([0, -(2**31) - 1])), OverflowError),
    (lambda: dtl.local_fields(2**40), OverflowError),
    (lambda: dtl.to_datetime(2**31), OverflowError),
    (lambda: dtl.from_local_fields(2**64 + 2003, 1, 1), OverflowError),
    (lambda: dtl.format_locale(0, -1), OverflowError),
    (lambda: dtl.format_locale(0, 1033, 2**32), OverflowError),
    (lambda: dtl.generate_dst_dates(2**32 + 2007), OverflowError),
    (lambda: dtl.from_timestamp(2.0**31), OverflowError),
    (lambda: dtl.from_timestamp(float("inf")), OverflowError),
    (lambda: dtl.from_datetime(datetime(2040, 1, 1, tzinfo=timezone.utc)), OverflowError),
    (lambda: dtl.format_pattern(datetime(1901, 1, 1, tzinfo=timezone.utc), "%F"),
     OverflowError),
    # wrong kinds
    (lambda: dtl.parse_date_time(20030517), TypeError),
    (lambda: dtl.parse_date_time_batch(["2003-05-17", 20030517]), TypeError),
    (lambda: dtl.parse_date_time_batch(20030517), TypeError),
    (lambda: dtl.format_pattern(1.5, "%F"), TypeError),
    (lambda: dtl.format_pattern("0", "%F"), TypeError),
    (lambda: dtl.format_pattern(0, None), TypeError),
    (lambda: dtl.format_batch([1.5], "%F"), TypeError),
    (lambda: dtl.from_local_fields(2003.0, 1, 1), TypeError),
    (lambda: dtl.from_datetime(0), TypeError),
    (lambda: dtl.from_timestamp("0"), TypeError),
    (lambda: dtl.get_dst_dates(2004, 2004), TypeError),
    (lambda: dtl.format_pattern(0), TypeError),
    (lambda: dtl.format_pattern(0, "%F", "%F"), TypeError),
    (lambda: dtl.format_pattern(0, "%F", seconds=0), TypeError),
    (lambda: dtl.format_pattern(0, patern="%F"), TypeError),
    (lambda: dtl.parse_date_time_batch(["today"], "raise"), TypeError),  # keyword only
    # values no text or call can hold
    (lambda: dtl.parse_date_time("2003-05-17\0 14:03:09"), ValueError),
    (lambda: dtl.parse_date_time_batch(["2003-05-17", b"\0"]), ValueError),
    (lambda: dtl.format_pattern(0, "%F\0"), ValueError),
    (lambda: dtl.get_dst_dates("a\0b", 2004), ValueError),
    (lambda: dtl.from_timestamp(float("nan")), ValueError),
    (lambda: dtl.parse_date_time_batch(["today"], errors="ignore"), ValueError),
])
def test_arguments_that_cannot_be_passed(call, error):
    with pytest.raises(error):
        call()


# Every function of the module that has a parameter without a default.
REQUIRING = [
    name for name, function in vars(dtl._datetimelib).items()
    if callable(function) and not name.startswith("_")
    and any(parameter.default is parameter.empty
            for parameter in inspect.signature(function).parameters.values())
]


@pytest.mark.parametrize("name", REQUIRING)
def test_a_call_without_its_arguments_names_its_own_function(name):
    # Functions written over one shared wrapper (format_pattern and format_gmt)
    # must not name each other.
    with pytest.raises(TypeError, match=rf"^{name}\(\) missing required argument"):
        getattr(dtl._datetimelib, name)()


@pytest.mark.parametrize("call,what", [
    (lambda: dtl.parse_date_time_gmt(b"2040-01-01"), "parse_date_time_gmt(b'2040-01-01')"),
    (lambda: dtl.from_local_fields(2040, 1, 1), "from_local_fields((2040, 1, 1, 0, 0, 0))"),
    (lambda: dtl.get_week_end_date(2038, 1, 17), "get_week_end_date((2038, 1, 17))"),
])
def test_a_refusal_names_the_call_and_what_it_was_given(call, what, set_zone):
    set_zone("UTC")
    with pytest.raises(dtl.DateTimeError) as raised:
        call()
    assert str(raised.value) == (f"{what}: DTL_OUT_OF_RANGE_ERROR "
                                 "(outside 1970-01-01..2038-01-18)")
    assert type(raised.value).__module__ == "datetimelib"


def test_datetimes_are_taken_wherever_a_count_is(set_zone):
    """An aware datetime gives its instant, a naive one local time as the field
    constructor reads it; microseconds are dropped toward the past."""
    set_zone("America/New_York")
    aware = datetime(2003, 5, 17, 18, 3, 9, 999999, tzinfo=timezone.utc)
    naive = datetime(2003, 5, 17, 14, 3, 9, 500000)
    for moment in (aware, naive):
        assert dtl.from_datetime(moment) == 1053194589
        assert dtl.local_fields(moment) == dtl.local_fields(1053194589)
        assert dtl.format_pattern(moment, "%F %T") == "2003-05-17 14:03:09"
        assert dtl.format_tolvane_batch([moment, 0]) == dtl.format_tolvane_batch([1053194589, 0])
        assert dtl.to_datetime(moment) == dtl.to_datetime(1053194589)
    # A naive time skipped by the change to daylight saving moves forward by the
    # gap; one that occurs twice is its first occurrence, whatever its fold.
    assert dtl.from_datetime(datetime(2004, 4, 4, 2, 30)) == dtl.from_local_fields(2004, 4, 4, 3, 30)
    assert dtl.from_datetime(datetime(2004, 10, 31, 1, 30, fold=1)) == 1099200600
    # An offset with microseconds moves the instant across the second.
    ahead = timezone(timedelta(microseconds=1))
    assert dtl.from_datetime(datetime(2003, 5, 17, 18, 3, 9, tzinfo=ahead)) == 1053194588
    with pytest.raises(dtl.DateTimeError) as raised:
        dtl.from_datetime(datetime(1969, 12, 31, 12))
    assert raised.value.status is OUT_OF_RANGE


def test_a_batch_names_the_refused_item(set_zone):
    set_zone("UTC")
    with pytest.raises(dtl.DateTimeError, match=r"item 1: .*'2040-01-01'.*DTL_OUT_OF_RANGE_ERROR"):
        dtl.parse_date_time_gmt_batch(["2003-05-17", "2040-01-01", "garbage"])
    assert dtl.parse_date_time_gmt_batch([]) == []
    assert dtl.format_batch([], "%F") == []


def test_long_texts_are_written_whole(set_zone):
    set_zone("UTC")
    pattern = "%Y-%m-%d " * 100
    assert dtl.format_pattern(0, pattern) == "1970-01-01 " * 100
    assert dtl.format_gmt_batch([0, 86400], pattern) == ["1970-01-01 " * 100,
                                                         "1970-01-02 " * 100]


@pytest.mark.parametrize("zone,year,dates", [
    ("America/New_York", 2007, ("2007-03-11 01:59:59", "2007-11-04 02:00:00")),
    ("America/New_York", 2039, ("2039/3/13 1:59:59", "2039/11/6 2:0:0")),  # kept texts
    ("Australia/Sydney", 2010, ("2010-10-03 01:59:59", "2010-04-04 03:00:00")),
    ("Asia/Kolkata", 2007, None),
])
def test_dst_dates(zone, year, dates, set_zone):
    set_zone(zone)
    assert dtl.generate_dst_dates(year) == (dtl.DSTDates(*dates) if dates else None)
    assert dtl.uses_dst() is (dates is not None)
    # As counts: the texts as parse_date_time reads them back; none outside the range.
    if dates is None:
        assert dtl.generate_dst_date_counts(year) is None
    elif year > 2038:
        with pytest.raises(dtl.DateTimeError) as raised:
            dtl.generate_dst_date_counts(year)
        assert raised.value.status is OUT_OF_RANGE
    else:
        assert dtl.generate_dst_date_counts(year) == tuple(map(dtl.parse_date_time, dates))


def test_dst_dates_from_a_table(tmp_path, set_zone):
    set_zone("America/New_York")
    (tmp_path / "dst_dates.dat").write_text(
        "# our region\n2004-04-11 01:59:59;2004-10-24 02:00:00\n")
    assert dtl.get_dst_dates(tmp_path, 2004) == ("2004-04-11 01:59:59", "2004-10-24 02:00:00")
    assert dtl.get_dst_dates(str(tmp_path), 2005) == dtl.generate_dst_dates(2005)
    assert dtl.get_dst_dates(None, 2004).start == "2004-03-14 01:59:59"
    assert dtl.get_dst_date_counts(tmp_path, 2004) == (
        dtl.parse_date_time("2004-04-11 01:59:59"), dtl.parse_date_time("2004-10-24 02:00:00"))
    assert dtl.get_dst_date_counts(None, 2004) == dtl.generate_dst_date_counts(2004)


@pytest.mark.parametrize("zone,minutes", [
    ("America/New_York", 300.0), ("Europe/Berlin", -60.0), ("Asia/Kolkata", -330.0)])
def test_gmt_offset_follows_tz_set_by_python(zone, minutes, set_zone):
    set_zone(zone)
    assert dtl.get_gmt_offset() == minutes


@pytest.mark.parametrize("moment", [
    datetime(2003, 5, 17, 14, 3, 9, tzinfo=ZoneInfo("America/New_York")),
    datetime(2004, 10, 31, 1, 30, fold=1, tzinfo=ZoneInfo("America/New_York")),
    datetime(1970, 1, 1, tzinfo=timezone(timedelta(hours=-5))),
    datetime(2038, 1, 19, 3, 14, 7, tzinfo=timezone.utc),
])
def test_aware_datetimes_convert_both_ways(moment, set_zone):
    set_zone("Europe/Dublin")
    seconds = dtl.from_datetime(moment)
    assert seconds == int(moment.timestamp())
    # Compared field by field: datetimes in a repeated hour never compare equal
    # across zones.
    back = dtl.to_datetime(seconds, moment.tzinfo)
    assert (back.replace(tzinfo=None), back.fold, back.utcoffset()) == (
        moment.replace(tzinfo=None), moment.fold, moment.utcoffset())
    local = dtl.to_datetime(seconds)  # the process's zone, as the library sees it
    in_dublin = moment.astimezone(ZoneInfo("Europe/Dublin"))
    assert local.timestamp() == moment.timestamp()
    assert (local.replace(tzinfo=None), local.utcoffset()) == (
        in_dublin.replace(tzinfo=None), in_dublin.utcoffset())


def test_timestamps_lose_their_fraction_toward_the_past():
    assert [dtl.from_timestamp(t) for t in (-0.5, 0.0, 0.999, 1e9 + 0.5)] == [-1, 0, 0, 10**9]
    moment = datetime(1969, 12, 31, 23, 59, 59, 500000, tzinfo=timezone.utc)
    assert dtl.from_datetime(moment) == -1


def test_an_inserted_leap_second_is_the_last_microsecond_of_its_minute(set_zone):
    set_zone("right/UTC")
    leap = 1483228826  # 2016-12-31 23:59:60 UTC, counted with the leap seconds
    assert dtl.local_fields(leap)[3:6] == (23, 59, 60)
    before, at, after = (dtl.to_datetime(s) for s in (leap - 1, leap, leap + 1))
    assert at.replace(tzinfo=None) == datetime(2016, 12, 31, 23, 59, 59, 999999)
    assert before < at < after
    assert dtl.from_datetime(at) == leap - 1  # the fraction goes, toward the past
