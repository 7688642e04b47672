#!/usr/bin/env python3
"""The cost of the Python package beside Python's own datetime and zoneinfo:
one call, and one item of a batch, each against its peer and its target.

Run it with the Python of an environment where the package is installed
(python/run_suite.sh shows how to make one; numpy, where installed, adds the
array rows):

    VENV/bin/python bench/python_calls.py [--items 20000] [--repeat 7]
        [--array-items 1000000]

Each figure is the median over the repeats of the time per call or per item,
the package and its peer timed one after the other in each repeat, in this one
process, with TZ=America/New_York; inputs are cycled over counts spread across
the range. A ratio is the package's time over the peer's; the target is the
ratio (or, for numpy arrays, the time an item) the row must stay within. The
two-thread rows run the same batch on two threads at once: with the GIL
released inside the library, two batches take about as long as one on a
machine with two free cores.
"""

import argparse
import os
import statistics
import threading
import time
from datetime import datetime
from zoneinfo import ZoneInfo

import datetimelib as dtl

try:
    import numpy
except ImportError:  # the array rows are left out
    numpy = None

ZONE = "America/New_York"
CANONICAL = "%Y-%m-%d %H:%M:%S"


def per_call(function, inputs):
    """Nanoseconds of one call of `function`, over `inputs` once."""
    start = time.perf_counter_ns()
    for value in inputs:
        function(value)
    return (time.perf_counter_ns() - start) / len(inputs)


def per_item(batch, inputs):
    """Nanoseconds per item of one call of `batch` over all `inputs`."""
    start = time.perf_counter_ns()
    batch(inputs)
    return (time.perf_counter_ns() - start) / len(inputs)


def medians(pair, repeat):
    """The medians of both timings of `pair()`, run `repeat` times in turn."""
    ours, peers = zip(*(pair() for _ in range(repeat)))
    return statistics.median(ours), statistics.median(peers)


def two_threads_over_one(batch, inputs, repeat):
    """Wall time of two batches on two threads at once over one batch alone."""
    ratios = []
    for _ in range(repeat):
        start = time.perf_counter_ns()
        batch(inputs)
        alone = time.perf_counter_ns() - start
        threads = [threading.Thread(target=batch, args=(inputs,)) for _ in range(2)]
        start = time.perf_counter_ns()
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        ratios.append((time.perf_counter_ns() - start) / alone)
    return statistics.median(ratios)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--items", type=int, default=20000)
    parser.add_argument("--repeat", type=int, default=7)
    parser.add_argument("--array-items", type=int, default=1_000_000)
    options = parser.parse_args()

    os.environ["TZ"] = ZONE
    zone = ZoneInfo(ZONE)
    step = (2**31 - 3 * 86400) // options.items
    counts = [86400 + i * step + i % 86400 for i in range(options.items)]
    canonical = dtl.format_pattern_batch(counts, CANONICAL)
    compact = dtl.format_tolvane_batch(counts)
    repeat = options.repeat

    def from_timestamp(s):
        return datetime.fromtimestamp(s, zone)

    def read_iso(text):
        return datetime.fromisoformat(text).replace(tzinfo=zone).timestamp()

    def write_strftime(s):
        return datetime.fromtimestamp(s, zone).strftime(CANONICAL)

    def write_pattern(s):
        return dtl.format_pattern(s, CANONICAL)

    # (operation, package call, peer, (package ns, peer ns), target ratio)
    rows = [
        ("local fields", "local_fields(count)", "datetime.fromtimestamp(count, ZoneInfo)",
         medians(lambda: (per_call(dtl.local_fields, counts),
                          per_call(from_timestamp, counts)), repeat), 1.0),
        ("aware datetime", "to_datetime(count)", "datetime.fromtimestamp(count, ZoneInfo)",
         medians(lambda: (per_call(dtl.to_datetime, counts),
                          per_call(from_timestamp, counts)), repeat), 1.2),
        ("read canonical text", "parse_date_time(text)",
         "fromisoformat(text).replace(tzinfo=zone).timestamp()",
         medians(lambda: (per_call(dtl.parse_date_time, canonical),
                          per_call(read_iso, canonical)), repeat), 0.6),
        ("write canonical text", "format_pattern(count, CANONICAL)",
         "fromtimestamp(count, zone).strftime(CANONICAL)",
         medians(lambda: (per_call(write_pattern, counts),
                          per_call(write_strftime, counts)), repeat), 0.4),
        ("read canonical texts, a list", "parse_date_time_batch(list), an item",
         "[peer(text) for text in list], an item",
         medians(lambda: (per_item(dtl.parse_date_time_batch, canonical),
                          per_item(lambda texts: [read_iso(t) for t in texts], canonical)),
                 repeat), 0.25),
        ("write canonical texts, a list", "format_pattern_batch(list, CANONICAL), an item",
         "[peer(count) for count in list], an item",
         medians(lambda: (per_item(lambda c: dtl.format_pattern_batch(c, CANONICAL), counts),
                          per_item(lambda c: [write_strftime(s) for s in c], counts)),
                 repeat), None),
        ("read compact text", "parse_tolvane_date_time(text)",
         "datetime.strptime(text, '%d-%b-%Y.%H:%M:%S')",
         medians(lambda: (per_call(dtl.parse_tolvane_date_time, compact),
                          per_call(lambda t: datetime.strptime(t, "%d-%b-%Y.%H:%M:%S"),
                                   compact)), repeat), None),
    ]

    print(f"TZ={ZONE}, {options.items} inputs, median of {repeat}; nanoseconds "
          f"(load average {os.getloadavg()[0]:.1f})")
    print("| Operation | datetimelib | ns | Python peer | ns | ratio | target |")
    print("|---|---|---|---|---|---|---|")
    for what, name, peer_name, (ours, peer), target in rows:
        ratio = ours / peer
        verdict = "-" if target is None else (
            f"<= {target} {'met' if ratio <= target else 'MISSED'}")
        print(f"| {what} | `{name}` | {ours:.0f} | `{peer_name}` | {peer:.0f} | "
              f"{ratio:.2f} | {verdict} |")

    if numpy is not None:
        number = options.array_items
        spread = numpy.arange(number, dtype=numpy.int64) * ((2**31 - 3 * 86400) // number)
        array_counts = (spread + 86400).astype(numpy.int32)
        array_texts = dtl.format_pattern_batch(array_counts, CANONICAL)  # numpy 'U'
        array_bytes = array_texts.astype("S")
        for what, name, batch, inputs in [
            ("read canonical texts, numpy 'U'", "parse_date_time_batch(array)",
             dtl.parse_date_time_batch, array_texts),
            ("read canonical texts, numpy 'S'", "parse_date_time_batch(array)",
             dtl.parse_date_time_batch, array_bytes),
        ]:
            ours = statistics.median(per_item(batch, inputs) for _ in range(repeat))
            verdict = "met" if ours <= 100 else "MISSED"
            print(f"| {what}, {number} items | `{name}`, an item | {ours:.0f} | - | - | - | "
                  f"<= 100 ns {verdict} |")
        ours = statistics.median(
            per_item(lambda c: dtl.format_pattern_batch(c, CANONICAL), array_counts)
            for _ in range(repeat))
        print(f"| write canonical texts, numpy int32, {number} items | "
              f"`format_pattern_batch(array, CANONICAL)`, an item | {ours:.0f} | - | - | - | - |")

    for name, batch, inputs in [
        ("parse_tolvane_date_time_batch", dtl.parse_tolvane_date_time_batch, compact),
        ("format_pattern_batch", lambda c: dtl.format_pattern_batch(c, CANONICAL), counts),
    ]:
        ratio = two_threads_over_one(batch, inputs, repeat)
        print(f"two batches of `{name}` on two threads: {ratio:.2f} x the time of one")


if __name__ == "__main__":
    main()
