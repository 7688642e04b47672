"""Batch calls against single calls, over the iterables they take, and the
numpy path (skipped where numpy is missing)."""

import threading
from datetime import datetime, timezone

import pytest

import datetimelib as dtl

CANONICAL = "%Y-%m-%d %H:%M:%S"
COUNTS = list(range(86400, 2**31 - 2 * 86400, 86400 * 397 + 3671))
ZONE = "Australia/Lord_Howe"

WRITERS = [
    ("format_pattern", lambda c: dtl.format_pattern_batch(c, "%c %Z"),
     lambda s: dtl.format_pattern(s, "%c %Z")),
    ("format_gmt", lambda c: dtl.format_gmt_batch(c, "%A %B %d"),
     lambda s: dtl.format_gmt(s, "%A %B %d")),
    ("format_locale", lambda c: dtl.format_locale_batch(c, dtl.Locale.INVARIANT),
     lambda s: dtl.format_locale(s, dtl.Locale.INVARIANT)),
    ("format_tolvane", dtl.format_tolvane_batch, dtl.format_tolvane),
]


@pytest.mark.parametrize("batch,single", [row[1:] for row in WRITERS],
                         ids=[row[0] for row in WRITERS])
@pytest.mark.parametrize("kind", [list, tuple, iter, lambda c: (s for s in c)])
def test_batch_writers_give_what_single_calls_give(batch, single, kind, set_zone):
    set_zone(ZONE)
    assert batch(kind(COUNTS)) == [single(s) for s in COUNTS]
    assert batch(kind([])) == []


@pytest.mark.parametrize("zone", ["Europe/Berlin", "Australia/Lord_Howe", "right/UTC"])
def test_local_times_of_a_batch_are_those_of_single_calls(zone, set_zone):
    set_zone(zone)
    counts = COUNTS + [1483228826]  # an inserted leap second in right/UTC
    assert dtl.local_time_batch(iter(counts)) == [dtl.local_time(s) for s in counts]
    assert dtl.local_time_batch([]) == []


def test_writers_take_range_and_datetimes(set_zone):
    set_zone(ZONE)
    moments = [datetime.fromtimestamp(s, timezone.utc) for s in COUNTS[:5]]
    assert dtl.format_tolvane_batch(moments) == dtl.format_tolvane_batch(COUNTS[:5])
    assert dtl.format_tolvane_batch(range(0, 86400 * 3, 86400)) == [
        dtl.format_tolvane(s) for s in (0, 86400, 172800)]


READERS = [
    ("parse_date_time", dtl.parse_date_time_batch, dtl.parse_date_time,
     ["2003-05-17 14:03:09", b"2003-05-17", "14:30", "2003-02-30", "2040-01-01", "x"]),
    ("parse_date_time_gmt", dtl.parse_date_time_gmt_batch, dtl.parse_date_time_gmt,
     ["2001-09-09 01:46:40", "1969-12-31 23:59:59", "2038-01-18 23:59:59", ""]),
    ("parse_tolvane_date_time", dtl.parse_tolvane_date_time_batch,
     dtl.parse_tolvane_date_time, ["05-Jan-2003.10:00 UTC+2", "today", "tomorrow",
                                   "05-Jan-2039"]),
]


def single_or_none(read, text):
    try:
        return read(text)
    except dtl.DateTimeError:
        return None


@pytest.mark.parametrize("batch,single,texts", [row[1:] for row in READERS],
                         ids=[row[0] for row in READERS])
def test_batch_readers_give_what_single_calls_give(batch, single, texts, set_zone):
    set_zone(ZONE)
    expected = [single_or_none(single, t) for t in texts]
    assert None in expected and any(e is not None for e in expected)
    assert batch(texts, errors="none") == expected
    assert batch(iter(texts), errors="none") == expected
    refused = expected.index(None)
    with pytest.raises(dtl.DateTimeError, match=rf"^item {refused}: "):
        batch(texts)
    read = [t for t, e in zip(texts, expected) if e is not None]
    assert batch(tuple(read)) == [e for e in expected if e is not None]


def test_texts_that_are_not_utf8_read_back(set_zone):
    """A str with surrogate escapes is the bytes it escapes, in a batch too."""
    set_zone("UTC")
    escaped = b"2003-05-17 14:03:09\xff".decode("utf-8", "surrogateescape")
    with pytest.raises(dtl.DateTimeError, match="INVALID"):
        dtl.parse_date_time(escaped)
    assert dtl.parse_date_time_batch([escaped, "2003-05-17 14:03:09é", "2003-05-17"],
                                     errors="none") == [None, None, 1053129600]
    # A pattern's bytes go through whole and come back escaped as they were.
    assert dtl.format_gmt(0, "\udcff%Y é") == "\udcff1970 é"
    assert dtl.format_gmt_batch([0], b"\xff%Y") == ["\udcff1970"]


def test_batches_run_on_many_threads_at_once(set_zone):
    set_zone(ZONE)
    texts = dtl.format_pattern_batch(COUNTS, CANONICAL)
    expected = dtl.parse_date_time_batch(texts)
    results = []

    def work():
        for _ in range(20):
            results.append(dtl.parse_date_time_batch(texts) == expected and
                           dtl.format_pattern_batch(COUNTS, CANONICAL) == texts)

    threads = [threading.Thread(target=work) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [True] * 80


# --- numpy arrays --------------------------------------------------------------


@pytest.fixture
def np():
    return pytest.importorskip("numpy")


@pytest.mark.parametrize("dtype", ["U", "S", ">U", "O"])
def test_text_arrays_read_as_lists_do(np, dtype, set_zone):
    set_zone(ZONE)
    texts = dtl.format_pattern_batch(COUNTS, CANONICAL)
    if dtype == "S":
        array = np.array([t.encode() for t in texts])
    elif dtype == ">U":
        array = np.array(texts).astype(">U19")
    else:
        array = np.array(texts, dtype=dtype)
    read = dtl.parse_date_time_batch(array)
    if dtype == "O":  # an object array is read as any iterable
        assert read == dtl.parse_date_time_batch(texts)
        return
    assert isinstance(read, np.ndarray) and read.dtype == np.int32
    assert read.tolist() == dtl.parse_date_time_batch(texts)
    # Every other item: a view that is not contiguous.
    assert dtl.parse_date_time_batch(array[::2]).tolist() == dtl.parse_date_time_batch(texts[::2])


def test_text_arrays_of_mixed_widths_and_refusals(np, set_zone):
    set_zone("UTC")
    texts = ["2003-05-17", "x", "2003-05-17 14:03:09", "", "14:30", "2003-05-17é",
             "1969-12-31"]
    expected = [single_or_none(dtl.parse_date_time, t) for t in texts]
    for array in (np.array(texts), np.array([t.encode() for t in texts])):
        masked = dtl.parse_date_time_batch(array, errors="none")
        assert isinstance(masked, np.ma.MaskedArray) and masked.dtype == np.int32
        assert masked.tolist() == expected
        with pytest.raises(dtl.DateTimeError, match=r"^item 1: .*'x'.*DTL_INVALID_ERROR"):
            dtl.parse_date_time_batch(array)
    assert dtl.parse_date_time_gmt_batch(np.array([], dtype="U5")).tolist() == []


@pytest.mark.parametrize("array,error", [
    ("np.array(['2003-05-17', 'a\\0b'])", ValueError),
    ("np.array(['2003-05-17\\ud800'])", ValueError),
    ("np.array([['2003-05-17']])", ValueError),
    ("np.array([20030517])", TypeError),
    ("np.array([1.5])", TypeError),
])
def test_text_arrays_that_cannot_be_read(np, array, error):
    with pytest.raises(error):
        dtl.parse_date_time_batch(eval(array))


@pytest.mark.parametrize("dtype", ["int32", "int64", "uint16", ">i4", "object"])
def test_count_arrays_write_as_lists_do(np, dtype, set_zone):
    set_zone(ZONE)
    counts = COUNTS if dtype != "uint16" else list(range(0, 65536, 4099))
    array = np.array(counts, dtype=dtype)
    for batch, single in [(row[1], row[2]) for row in WRITERS]:
        written = batch(array)
        if dtype == "object":  # an object array is written as any iterable
            assert written == [single(s) for s in counts]
            continue
        assert isinstance(written, np.ndarray) and written.dtype.kind == "U"
        assert written.tolist() == [single(s) for s in counts]
    if dtype != "object":
        assert dtl.format_tolvane_batch(array[::3]).tolist() == dtl.format_tolvane_batch(
            counts[::3])
        assert dtl.format_tolvane_batch(array[:0]).tolist() == []


def test_local_times_of_an_array_are_records_of_the_same_fields(np, set_zone):
    set_zone("Australia/Lord_Howe")
    records = dtl.local_time_batch(np.array(COUNTS, dtype=np.int64))
    assert records.dtype.names == dtl.LocalTime._fields
    expected = [dtl.local_time(s) for s in COUNTS]
    assert [(*r[:9], bool(r[9]), r[10].decode()) for r in records.tolist()] == expected
    assert dtl.local_time_batch(np.array([], dtype=np.int32)).shape == (0,)


def test_count_arrays_beyond_32_bits_and_non_ascii_texts(np, set_zone):
    set_zone("UTC")
    with pytest.raises(OverflowError, match="item 1"):
        dtl.format_tolvane_batch(np.array([0, 2**31], dtype=np.int64))
    with pytest.raises(OverflowError):
        dtl.format_tolvane_batch(np.array([2**32 - 1], dtype=np.uint32))
    with pytest.raises(TypeError):
        dtl.format_tolvane_batch(np.array([0.5]))
    for dtype in ("int8", "int16", "<i2", ">i8"):  # negative counts of every width
        assert dtl.format_tolvane_batch(np.array([-1, 0, -128], dtype=dtype)).tolist() == [
            "31-Dec-1969.23:59:59", "01-Jan-1970.00:00:00", "31-Dec-1969.23:57:52"]
    written = dtl.format_gmt_batch(np.array([0, 86400], dtype=np.int32), "%d é")
    assert written.tolist() == ["01 é", "02 é"]


def test_a_long_array_is_read_whole(np, set_zone):
    """Long arrays are read in chunks, in halves on two threads: every item
    lands in its place, and the first refusal is found in either half."""
    set_zone(ZONE)
    counts = np.arange(140_001, dtype=np.int32) * 15_000 + 86400
    texts = dtl.format_pattern_batch(counts, CANONICAL)
    assert dtl.parse_date_time_batch(texts).tolist() == dtl.parse_date_time_batch(
        texts.tolist())
    broken = texts.copy()
    broken[[100_000, 139_999]] = "x"
    with pytest.raises(dtl.DateTimeError, match=r"^item 100000: "):
        dtl.parse_date_time_batch(broken)
    masked = dtl.parse_date_time_batch(broken.astype("S"), errors="none")
    assert np.flatnonzero(masked.mask).tolist() == [100_000, 139_999]
    broken[70_000] = "a\ud800"
    with pytest.raises(ValueError, match="item 70000"):
        dtl.parse_date_time_batch(broken)
