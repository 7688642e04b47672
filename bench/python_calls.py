#!/usr/bin/env python3
"""The cost of the Python package: one call, and one item of a batch, beside
Python's own datetime.strptime and datetime.fromtimestamp(tz=ZoneInfo(...)).

Run it with the Python of an environment where the package is installed
(python/run_suite.sh shows how to make one):

    VENV/bin/python bench/python_calls.py [--items 20000] [--repeat 7]

Each figure is the median over the repeats of the time per call or per item,
inputs cycled over a few thousand counts spread across the range. The
two-thread row runs the same batch on two threads at once: with the GIL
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

ZONE = "America/New_York"
CANONICAL = "%Y-%m-%d %H:%M:%S"


def per_call(function, inputs, repeat):
    """Median nanoseconds of one call of `function` over `inputs`."""
    timings = []
    for _ in range(repeat):
        start = time.perf_counter_ns()
        for value in inputs:
            function(value)
        timings.append((time.perf_counter_ns() - start) / len(inputs))
    return statistics.median(timings)


def per_item(batch, inputs, repeat):
    """Median nanoseconds per item of one batch call over all `inputs`."""
    timings = []
    for _ in range(repeat):
        start = time.perf_counter_ns()
        batch(inputs)
        timings.append((time.perf_counter_ns() - start) / len(inputs))
    return statistics.median(timings)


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
    options = parser.parse_args()

    os.environ["TZ"] = ZONE
    zone = ZoneInfo(ZONE)
    step = (2**31 - 3 * 86400) // options.items
    counts = [86400 + i * step + i % 86400 for i in range(options.items)]
    canonical = dtl.format_batch(counts, CANONICAL)
    compact = dtl.format_tolvane_batch(counts)
    repeat = options.repeat

    rows = [
        ("read canonical text", "parse_date_time",
         per_call(dtl.parse_date_time, canonical, repeat),
         per_item(dtl.parse_date_time_batch, canonical, repeat),
         "datetime.strptime + ZoneInfo",
         per_call(lambda t: datetime.strptime(t, CANONICAL).replace(tzinfo=zone).timestamp(),
                  canonical, repeat)),
        ("read compact text", "parse_tolvane_date_time",
         per_call(dtl.parse_tolvane_date_time, compact, repeat),
         per_item(dtl.parse_tolvane_date_time_batch, compact, repeat),
         "datetime.strptime('%d-%b-%Y.%H:%M:%S')",
         per_call(lambda t: datetime.strptime(t, "%d-%b-%Y.%H:%M:%S"), compact, repeat)),
        ("write canonical text", "format",
         per_call(lambda s: dtl.format(s, CANONICAL), counts, repeat),
         per_item(lambda c: dtl.format_batch(c, CANONICAL), counts, repeat),
         "fromtimestamp(tz=ZoneInfo).strftime",
         per_call(lambda s: datetime.fromtimestamp(s, tz=zone).strftime(CANONICAL), counts,
                  repeat)),
        ("write compact text", "format_tolvane",
         per_call(dtl.format_tolvane, counts, repeat),
         per_item(dtl.format_tolvane_batch, counts, repeat),
         "fromtimestamp(tz=ZoneInfo).strftime",
         per_call(lambda s: datetime.fromtimestamp(s, tz=zone).strftime("%d-%b-%Y.%H:%M:%S"),
                  counts, repeat)),
        ("local fields", "local_fields",
         per_call(dtl.local_fields, counts, repeat), None,
         "datetime.fromtimestamp(tz=ZoneInfo)",
         per_call(lambda s: datetime.fromtimestamp(s, tz=zone), counts, repeat)),
        ("aware datetime", "to_datetime",
         per_call(dtl.to_datetime, counts, repeat), None,
         "datetime.fromtimestamp(tz=ZoneInfo)",
         per_call(lambda s: datetime.fromtimestamp(s, tz=zone), counts, repeat)),
    ]

    print(f"TZ={ZONE}, {options.items} inputs, median of {repeat}; nanoseconds")
    print("| Operation | datetimelib call | one call | per item in a batch | Python peer | peer |")
    print("|---|---|---|---|---|---|")
    for what, name, call, item, peer_name, peer in rows:
        item_text = f"{item:.0f} ns" if item is not None else "-"
        print(f"| {what} | `{name}` | {call:.0f} ns | {item_text} | `{peer_name}` | {peer:.0f} ns |")
    for name, batch, inputs in [
        ("parse_tolvane_date_time_batch", dtl.parse_tolvane_date_time_batch, compact),
        ("format_batch", lambda c: dtl.format_batch(c, CANONICAL), counts),
    ]:
        ratio = two_threads_over_one(batch, inputs, repeat)
        print(f"two batches of `{name}` on two threads: {ratio:.2f} x the time of one")


if __name__ == "__main__":
    main()
