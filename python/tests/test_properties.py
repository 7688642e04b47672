"""Properties against zoneinfo, over counts and wall times that hypothesis
draws, in zones east and west, north and south, with TZ set as a Python
program sets it: the breakdowns of a count (local fields, to_datetime) and
the compositions of a count (from_local_fields, from_datetime, the canonical
text read back)."""

from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

from hypothesis import given, settings
from hypothesis import strategies as st

import datetimelib as dtl
from conftest import zone_set

ZONES = [
    "America/New_York",
    "Europe/Dublin",  # winter written as the daylight part
    "Australia/Lord_Howe",  # half-hour DST, southern
    "America/Sao_Paulo",  # DST until 2019
    "Pacific/Chatham",  # +12:45
    "Asia/Kolkata",
    "UTC",
]
CANONICAL = "%Y-%m-%d %H:%M:%S"

zones = st.sampled_from(ZONES)
counts = st.integers(dtl.MIN_SECONDS, dtl.MAX_SECONDS)
# Wall times whose counts lie inside 1970-01-01..2038-01-18 in every zone.
walls = st.datetimes(datetime(1970, 1, 2), datetime(2038, 1, 17, 23, 59, 59))

# No example database: the suite leaves no files in the tree it runs in.
SETTINGS = settings(max_examples=300, deadline=None, database=None)


def expected_fields(local: datetime) -> tuple:
    return (local.year, local.month, local.day, local.hour, local.minute, local.second,
            local.isoweekday() % 7 + 1, local.timetuple().tm_yday)


@SETTINGS
@given(zones, counts)
def test_a_count_breaks_down_as_zoneinfo_breaks_it_down(name, seconds):
    local = datetime.fromtimestamp(seconds, ZoneInfo(name))
    with zone_set(name):
        fields = dtl.local_fields(seconds)
        with_offset = dtl.local_time(seconds)
        moment = dtl.to_datetime(seconds)
        in_zone = dtl.to_datetime(seconds, ZoneInfo(name))
    assert fields == expected_fields(local)
    assert with_offset == (*expected_fields(local), local.utcoffset().total_seconds(),
                           bool(local.dst()), local.tzname())
    assert (moment.replace(tzinfo=None), moment.utcoffset()) == (
        local.replace(tzinfo=None), local.utcoffset())
    assert moment.timestamp() == seconds and dtl.from_datetime(moment) == seconds
    assert (in_zone.replace(tzinfo=None), in_zone.fold) == (local.replace(tzinfo=None),
                                                             local.fold)


@SETTINGS
@given(zones, walls)
def test_wall_fields_compose_as_zoneinfo_composes_them(name, wall):
    """A wall time gives zoneinfo's fold=0 reading: the first of a repeated time,
    and a skipped time moved forward by the gap."""
    wall = wall.replace(microsecond=0)
    first = int(wall.replace(tzinfo=ZoneInfo(name), fold=0).timestamp())
    with zone_set(name):
        composed = dtl.from_local_fields(wall.year, wall.month, wall.day, wall.hour,
                                         wall.minute, wall.second)
        naive = dtl.from_datetime(wall)
        text = wall.strftime(CANONICAL)
        read = dtl.parse_date_time(text)
    assert composed == naive == read == first


@SETTINGS
@given(zones, st.datetimes(datetime(1902, 1, 1), datetime(2038, 1, 17)),
       st.sampled_from([ZoneInfo(name) for name in ZONES] + [timezone(timedelta(hours=-5))]))
def test_an_aware_datetime_gives_its_instant(name, wall, tz):
    moment = wall.replace(tzinfo=tz)
    with zone_set(name):  # the process's zone plays no part
        seconds = dtl.from_datetime(moment)
        back = dtl.to_datetime(seconds, tz)
    assert seconds == int(moment.timestamp() // 1)
    assert back.timestamp() == seconds


@SETTINGS
@given(zones, st.integers(86400, 2**31 - 1 - 3 * 86400))
def test_the_canonical_text_is_strftimes_and_reads_back_to_the_first_occurrence(name, seconds):
    local = datetime.fromtimestamp(seconds, ZoneInfo(name))
    with zone_set(name):
        text = dtl.format_pattern(seconds, CANONICAL)
        read = dtl.parse_date_time(text)
    assert text == local.strftime(CANONICAL)
    assert read == int(local.replace(fold=0).timestamp())
