"""Typed dates and the compact form."""

from datetime import datetime, timedelta
from zoneinfo import ZoneInfo

import pytest

import datetimelib as dtl


def today_around_a_read(zone: ZoneInfo):
    """Today's local date with the count of a read made on it; read again when
    midnight passed meanwhile."""

    while True:
        day = datetime.fromtimestamp(dtl.get_tick_count(), zone).date()
        yield day
        if datetime.fromtimestamp(dtl.get_tick_count(), zone).date() == day:
            return


# Texts relative to today: the local wall time each must give, from today's date.
RELATIVE = [
    ("today", lambda d: datetime(d.year, d.month, d.day)),
    ("TODAY.12:30", lambda d: datetime(d.year, d.month, d.day, 12, 30)),
    ("yesterday.14:30", lambda d: datetime(d.year, d.month, d.day, 14, 30) - timedelta(days=1)),
    ("yesterday.23:59:59", lambda d: datetime(d.year, d.month, d.day, 23, 59, 59) - timedelta(days=1)),
    ("10:30:15", lambda d: datetime(d.year, d.month, d.day, 10, 30, 15)),
    # the Sunday-to-Saturday week of today
    ("Sunday", lambda d: datetime(d.year, d.month, d.day) - timedelta(days=(d.weekday() + 1) % 7)),
    ("sat.09:00", lambda d: datetime(d.year, d.month, d.day, 9)
     + timedelta(days=6 - (d.weekday() + 1) % 7)),
]


@pytest.mark.parametrize("text,wall", RELATIVE, ids=[row[0] for row in RELATIVE])
@pytest.mark.parametrize("name", ["Europe/Berlin", "Australia/Sydney"])
def test_relative_typed_dates(text, wall, name, set_zone):
    set_zone(name)
    zone = ZoneInfo(name)
    for day in today_around_a_read(zone):
        got = dtl.parse_tolvane_date_time(text)
    expected = wall(day).replace(tzinfo=zone)
    assert datetime.fromtimestamp(got, zone) == expected


FIXED = [
    ("05-Jan-2003.14:07:09", "2003-01-05 14:07:09"),
    ("5-jan-2003", "2003-01-05 00:00:00"),
    ("05-JANUARY-2003.9:5", "2003-01-05 09:05:00"),
    ("31-Apr-2003", "2003-05-01 00:00:00"),  # carried
    ("05-Jan-2003.25:00", "2003-01-06 01:00:00"),
    ("05-Jan-2003.10:00:00.123", "2003-01-05 10:00:00"),
]


@pytest.mark.parametrize("text,local", FIXED)
def test_fixed_typed_dates(text, local, set_zone):
    set_zone("America/New_York")
    assert dtl.parse_tolvane_date_time(text) == dtl.parse_date_time(local)


@pytest.mark.parametrize("text,utc", [
    ("05-Jan-2003.10:00UTC", "2003-01-05 10:00:00"),
    ("05-Jan-2003.10:00 UTC+2", "2003-01-05 12:00:00"),  # two hours added
    ("05-Jan-2003.10:00UTC-1:30", "2003-01-05 08:30:00"),
])
def test_utc_typed_dates(text, utc, set_zone):
    set_zone("Asia/Tokyo")
    assert dtl.parse_tolvane_date_time(text) == dtl.parse_date_time_gmt(utc)


@pytest.mark.parametrize("text", [
    "tomorrow", "yesterday 10:00", "05-Jan-03", "05-Sept-2003", "32-Jan-2003",
    "2003-01-05", "05-Jan-2003.", ".10:00", "10:00 UTC+14", "UTC2", "",
    "05-Jan-1969", "05-Jan-2039",  # outside the range: invalid, not out of range
])
def test_unreadable_typed_dates(text, set_zone):
    set_zone("America/New_York")
    with pytest.raises(ValueError, match="DTL_INVALID_ERROR") as raised:
        dtl.parse_tolvane_date_time(text)
    assert raised.value.status is dtl.Status.INVALID


def test_compact_text_reads_back(set_zone):
    """Every count written in the compact form reads back, in a zone without
    repeated hours."""
    set_zone("Asia/Kolkata")
    counts = list(range(0, 2**31 - 2 * 86400, 1234567))
    texts = dtl.format_tolvane_batch(counts)
    assert all(len(text) == 20 for text in texts)
    assert texts[:2] == ["01-Jan-1970.05:30:00", "15-Jan-1970.12:26:07"]
    assert dtl.parse_tolvane_date_time_batch(texts) == counts


def test_compact_text_of_a_repeated_hour_reads_as_its_first_occurrence(set_zone):
    set_zone("America/New_York")
    second_one_thirty = 1099204200  # 2004-10-31 01:30 EST, after 01:30 EDT
    text = dtl.format_tolvane(second_one_thirty)
    assert text == "31-Oct-2004.01:30:00"
    assert dtl.parse_tolvane_date_time(text) == second_one_thirty - 3600


def test_batches_give_what_single_calls_give(set_zone):
    set_zone("Australia/Lord_Howe")
    counts = list(range(0, 2**31 - 1, 98765431))
    assert dtl.format_tolvane_batch(counts) == [dtl.format_tolvane(s) for s in counts]
    assert dtl.format_batch(counts, "%c %Z") == [dtl.format_pattern(s, "%c %Z") for s in counts]
    assert dtl.format_locale_batch(counts, dtl.Locale.INVARIANT) == [
        dtl.format_locale(s, dtl.Locale.INVARIANT) for s in counts]
    # Names of every length, the shortest first: the texts outgrow a buffer sized
    # after the first.
    days = [86400 * 4 + 86400 * d + 40 * 86400 * (d % 3) for d in range(8)]
    assert dtl.format_gmt_batch(days, "%A %B") == [dtl.format_gmt(s, "%A %B") for s in days]
    assert len(set(map(len, dtl.format_gmt_batch(days, "%A %B")))) > 2
    texts = ["today", "tomorrow", "05-Jan-2003.10:00"]
    assert dtl.parse_tolvane_date_time_batch(texts, errors="none") == [
        dtl.parse_tolvane_date_time("today"), None, dtl.parse_tolvane_date_time(texts[2])]
