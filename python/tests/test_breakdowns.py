"""Local fields, offsets and readings of the library against zoneinfo, over
instants spread across the 32-bit range and at every second around each
transition, in zones east and west, north and south."""

from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

import pytest

import datetimelib as dtl

ZONES = [
    "America/New_York",
    "Europe/Dublin",  # winter written as the daylight part
    "Australia/Lord_Howe",  # half-hour DST, southern
    "Asia/Kolkata",
    "America/Sao_Paulo",  # DST until 2019
    "Pacific/Chatham",  # +12:45
    "America/St_Johns",  # -03:30
    "UTC",
]

# The last count a value holds: 2038-01-18 local time, at most.
LAST_IN_RANGE = 2147483647 - 2 * 86400


def offset(zone: ZoneInfo, seconds: int) -> timedelta:
    return datetime.fromtimestamp(seconds, zone).utcoffset()


def instants(zone: ZoneInfo) -> list:
    """Every 6 days and a bit from 1901 to 2038, and t-1, t, t+1 around each
    change of offset found between them."""
    step = 6 * 86400 + 3607
    samples = list(range(-(2**31), 2**31 - 1, step)) + [2**31 - 1]
    found = set(samples)
    for before, after in zip(samples, samples[1:]):
        if offset(zone, before) == offset(zone, after):
            continue
        low, high = before, after  # the change lies in (low, high]
        while high - low > 1:
            middle = (low + high) // 2
            if offset(zone, middle) == offset(zone, before):
                low = middle
            else:
                high = middle
        found.update((high - 1, high, high + 1))
    return sorted(found)


@pytest.mark.parametrize("name", ZONES)
def test_fields_and_offsets_match_zoneinfo(name, set_zone):
    set_zone(name)
    zone = ZoneInfo(name)
    wrong = []
    for seconds in instants(zone):
        expected = datetime.fromtimestamp(seconds, zone)
        fields = dtl.local_fields(seconds)
        wanted = dtl.LocalFields(
            expected.year, expected.month, expected.day, expected.hour, expected.minute,
            expected.second, (expected.weekday() + 1) % 7 + 1,
            expected.timetuple().tm_yday)
        if fields != wanted:
            wrong.append((seconds, fields, wanted))
        if dtl.to_datetime(seconds).utcoffset() != expected.utcoffset():
            wrong.append((seconds, "offset", dtl.to_datetime(seconds), expected))
    assert wrong == []


@pytest.mark.parametrize("name", ZONES)
def test_local_text_and_fields_read_back_as_zoneinfo_reads_them(name, set_zone):
    """The canonical text and the fields of each instant give it back, except a
    local time that occurs twice, which gives its first occurrence."""
    set_zone(name)
    zone = ZoneInfo(name)
    counts = [s for s in instants(zone) if 0 <= s <= LAST_IN_RANGE]
    texts = dtl.format_pattern_batch(counts, "%Y-%m-%d %H:%M:%S")
    read = dtl.parse_date_time_batch(texts)
    wrong = []
    for seconds, text, got in zip(counts, texts, read):
        local = datetime.fromtimestamp(seconds, zone)
        first = int(local.replace(fold=0).timestamp())
        if text != local.strftime("%Y-%m-%d %H:%M:%S") or got != first:
            wrong.append((seconds, text, got, first))
        f = dtl.local_fields(seconds)
        if dtl.from_local_fields(f.year, f.month, f.day, f.hour, f.minute, f.second) != first:
            wrong.append((seconds, "fields", f))
    assert wrong == []


def test_gmt_text_is_utc(set_zone):
    set_zone("Australia/Lord_Howe")
    counts = list(range(0, 2**31 - 1, 7654321))
    texts = dtl.format_gmt_batch(counts, "%Y-%m-%d %H:%M:%S")
    assert texts == [datetime.fromtimestamp(s, timezone.utc).strftime("%Y-%m-%d %H:%M:%S")
                     for s in counts]
    assert dtl.parse_date_time_gmt_batch(texts) == counts
