#!/usr/bin/env python3
"""Runs the benchmark binary and prints the ratio table.

For each operation: datetimelib's median time, the fastest peer's median in the
same run, their ratio (datetimelib / fastest peer), the ratio to the peer the
target names, the ratio to glibc, and the throughput of two threads over one for
datetimelib (target 1.8) and for glibc. Operations without a peer are held to a
time. The locale rows: Format(0, id) and ParseDateTime in five locales, against
glibc's strftime_l and strptime_l with the locale's D_T_FMT; the reader in a
named locale; GetLocalFields against date and Abseil. Then rows of the same run
held against each other (reading under setlocale against uselocale, the
compact form against the canonical text, six getters against date).

Then what a fresh thread pays for its first call (timed in the thread), the
resident memory of 200 threads over glibc's, and the getters in a process that
set TZ itself with setenv against the same with TZ in the environment it
started with.

Usage: ratio_table.py BENCHMARK_BINARY [--zones America/New_York,UTC]
                      [--repetitions 12] [--min-time 0.1] [--tz-last]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

# Operation -> (title, target ratio, glibc peer name)
OPERATIONS = {
    "SixGetters": ("six getters on one value", 1.0, "LocaltimeR"),
    "Breakdown": ("breakdown (a getter)", 1.0, "LocaltimeR"),
    "Compose": ("field constructor", 0.8, "Mktime"),
    "FormatLocal": ("Format canonical, local", 0.4, "LocaltimeStrftime"),
    "FormatCompact": ("FormatTolvane", 0.4, "LocaltimeStrftime"),
    "FormatGmt": ("FormatGMT canonical", 0.3, "GmtimeStrftime"),
    "ParseLocal": ("ParseDateTime canonical", 0.3, "StrptimeMktime"),
    "ParseGmt": ("ParseDateTimeGMT canonical", 0.2, "StrptimeTimegm"),
    "ParseCompact": ("ParseTolvaneDateTime", 1.0, "StrptimeMktime"),
    "GmtOffset": ("GetGMTOffset", 2.0, "TzsetTimezone"),
    "UsesDst": ("UsesDST", 2.0, "TzsetDaylight"),
    "LocalFields": ("GetLocalFields", 1.0, None),
}
# A locale's own forms, in each of five locales: Format(0, id) against
# localtime_r + strftime_l(D_T_FMT); ParseDateTime of that text under uselocale
# against strptime_l(D_T_FMT) + mktime of glibc's own text; and ParseDateTime(text,
# 0, id), reading in a named locale, against the same (no target).
LOCALES = {"De": "de_DE", "Fr": "fr_FR", "En": "en_US", "Ja": "ja_JP", "Ru": "ru_RU"}
for _suffix, _name in LOCALES.items():
    OPERATIONS[f"LocaleFormat{_suffix}"] = (
        f"Format(0, id), {_name}", 0.5, "LocaltimeStrftimeL")
    OPERATIONS[f"LocaleParse{_suffix}"] = (
        f"ParseDateTime, {_name} (uselocale)", 0.5, "StrptimeLMktime")
    OPERATIONS[f"NamedParse{_suffix}"] = (
        f"ParseDateTime(text, 0, id), {_name}", None, "StrptimeLMktime")
# Targets that name one peer rather than the fastest of them.
TARGET_PEER = {"SixGetters": "Date", "Compose": "Abseil", "Breakdown": "Date",
               "FormatLocal": "LocaltimeStrftime", "FormatCompact": "LocaltimeStrftime",
               "FormatGmt": "GmtimeStrftime", "ParseLocal": "StrptimeMktime",
               "ParseGmt": "StrptimeTimegm", "ParseCompact": "StrptimeMktime",
               "GmtOffset": "TzsetTimezone", "UsesDst": "TzsetDaylight",
               "LocalFields": "Date"}
for _suffix in LOCALES:
    TARGET_PEER[f"LocaleFormat{_suffix}"] = "LocaltimeStrftimeL"
    TARGET_PEER[f"LocaleParse{_suffix}"] = "StrptimeLMktime"
    TARGET_PEER[f"NamedParse{_suffix}"] = "StrptimeLMktime"
# Operations without a peer, held to a time: operation -> (title, nanoseconds).
ABSOLUTE = {
    "GetterAgain": ("a getter after another on the same value", 5.0),
    "DstDates": ("GenerateDSTDates", 300.0),
    "DstDatesNoTable": ("GetDSTDates(nullptr, ...)", 300.0),
    "TypedWeekday": ('ParseTolvaneDateTime("Fri.09:00")', 250.0),
    "TypedKeyword": ('ParseTolvaneDateTime("yesterday.14:30")', 250.0),
}
# Two rows of the same run against each other: title -> ((area, who), (area,
# who) of the reference, target ratio).
RATIOS_BETWEEN = {
    "ParseDateTime de_DE, under setlocale / under uselocale":
        (("SetlocaleParseDe", "Datetimelib"), ("LocaleParseDe", "Datetimelib"), 1.2),
    "ParseTolvaneDateTime compact / ParseDateTime canonical":
        (("ParseCompact", "Datetimelib"), ("ParseLocal", "Datetimelib"), 1.5),
    "six getters / date's zoned_time + year_month_day + hh_mm_ss":
        (("SixGetters", "Datetimelib"), ("LocalFields", "Date"), 2.0),
}
# Two threads must give this much more than one.
SCALING_TARGET = 1.8
# A fresh thread's first call, timed inside the thread: area -> (title, ns).
THREAD_START = {
    "ThreadStart": ("a fresh thread's first breakdown", 2000.0),
    "ThreadParse": ("a fresh thread's first ParseDateTime (C.UTF-8)", 3000.0),
    "ThreadFormatInLocale": ("a fresh thread's first Format(flags, id)", 3000.0),
}
# Resident memory of 200 threads over glibc's, kB a thread.
THREAD_MEMORY_TARGET = 2.0
# Getters with TZ added by setenv, over the same with TZ from the start.
SETENV_TARGET = 1.2
SETENV_AREAS = {"SixGetters": "six getters on one value",
                "GetterAgain": "a getter after another on the same value"}


def run(binary, zone, repetitions, min_time, tz_last, extra_env=None, name_filter=None):
    # datetimelib checks on every call that TZ still reads as it did, walking
    # the environment up to TZ's entry. A shell's "TZ=zone command" puts TZ
    # first; --tz-last measures the other end.
    others = {k: v for k, v in os.environ.items() if k != "TZ"}
    others["LC_ALL"] = "C.UTF-8"  # identifier 1024 opens a compiled locale
    others.update(extra_env or {})
    env = dict(others, TZ=zone) if tz_last else dict({"TZ": zone}, **others)
    command = [binary, f"--benchmark_repetitions={repetitions}",
               f"--benchmark_min_time={min_time}", "--benchmark_format=json",
               # Repetitions of all benchmarks in random order, so that a slow
               # spell of a shared machine falls on the library and its peers
               # alike.
               "--benchmark_enable_random_interleaving=true"]
    if name_filter:
        command.append(f"--benchmark_filter={name_filter}")
    out = subprocess.run(command, env=env, check=True, capture_output=True,
                         text=True).stdout
    medians = {}   # (area, library, threads) -> (ns per item, items per second)
    samples = {}
    counters = {}  # (area, library) -> [kB_per_thread, ...]
    for row in json.loads(out)["benchmarks"]:
        if row.get("run_type") != "iteration":
            continue
        name = row["run_name"] if "run_name" in row else row["name"]
        # BM_<Area>_<Who>[/iterations:N]/real_time[/threads:N]
        head, _, tail = name.partition("/")
        _, area, who = head.split("_", 2)
        threads = int(tail.rsplit("threads:", 1)[1]) if "threads:" in tail else 1
        samples.setdefault((area, who, threads), []).append(
            (row["real_time"], row.get("items_per_second", 0.0)))
        if "kB_per_thread" in row:
            counters.setdefault((area, who), []).append(row["kB_per_thread"])
    for key, rows in samples.items():
        medians[key] = (statistics.median(r[0] for r in rows),
                        statistics.median(r[1] for r in rows))
    for key, values in counters.items():
        medians[key + ("kB",)] = statistics.median(values)
    return medians


def scaling(medians, area, who):
    one = medians.get((area, who, 1))
    two = medians.get((area, who, 2))
    return two[1] / one[1] if one and two and one[1] else None


def scaling_text(value):
    if value is None:
        return "n/a"
    return f"{value:.2f}" + ("" if value >= SCALING_TARGET else " (MISSED)")


def table(zone, medians):
    lines = ["| Operation | datetimelib | fastest peer | ratio | target (vs) | vs glibc | "
             "2 threads / 1: datetimelib | glibc |",
             "|---|---|---|---|---|---|---|---|"]
    for area, (title, target, glibc) in OPERATIONS.items():
        ours = medians.get((area, "Datetimelib", 1))
        if ours is None:
            continue
        peers = {who: v for (a, who, t), v in medians.items()
                 if a == area and t == 1 and who != "Datetimelib"}
        if not peers:
            continue
        fastest = min(peers, key=lambda who: peers[who][0])
        ratio = ours[0] / peers[fastest][0]
        target_peer = TARGET_PEER[area]
        target_ratio = (ours[0] / peers[target_peer][0]
                        if target_peer in peers else float("nan"))
        if target is None:
            target_text = f"{target_ratio:.2f} vs {target_peer}, no target"
        else:
            met = "met" if target_ratio <= target else "MISSED"
            target_text = f"{target_ratio:.2f} <= {target} {target_peer}, {met}"
        versus_glibc = (f"{ours[0] / peers[glibc][0]:.2f}"
                        if glibc is not None and glibc in peers else "n/a")
        glibc_scaling = scaling(medians, area, glibc)
        lines.append(
            f"| {title} | {ours[0]:.1f} ns | {fastest} {peers[fastest][0]:.1f} ns | "
            f"{ratio:.2f} | {target_text} | "
            f"{versus_glibc} | {scaling_text(scaling(medians, area, 'Datetimelib'))} | "
            f"{'n/a' if glibc_scaling is None else f'{glibc_scaling:.2f}'} |")
    for area, (title, limit) in ABSOLUTE.items():
        ours = medians.get((area, "Datetimelib", 1))
        if ours is None:
            continue
        met = "met" if ours[0] <= limit else "MISSED"
        lines.append(
            f"| {title} | {ours[0]:.1f} ns | - | - | <= {limit:.0f} ns, {met} | - | "
            f"{scaling_text(scaling(medians, area, 'Datetimelib'))} | - |")
    for title, (row, reference, limit) in RATIOS_BETWEEN.items():
        ours = medians.get(row + (1,))
        other = medians.get(reference + (1,))
        if ours is None or other is None:
            continue
        ratio = ours[0] / other[0]
        met = "met" if ratio <= limit else "MISSED"
        lines.append(f"| {title} | {ours[0]:.1f} ns | {reference[1]} {other[0]:.1f} ns | - | "
                     f"{ratio:.2f} <= {limit}, {met} | - | - | - |")
    return "\n".join(lines)


def thread_table(medians):
    lines = ["| Fresh thread | datetimelib, timed in the thread | target |", "|---|---|---|"]
    empty = medians.get(("ThreadStart", "Empty", 1))
    for area, (title, limit) in THREAD_START.items():
        ours = medians.get((area, "Datetimelib", 1))
        if ours is None or empty is None:
            continue
        extra = ours[0] - empty[0]
        met = "met" if extra <= limit else "MISSED"
        lines.append(f"| {title} | {extra:.0f} ns (the clock alone {empty[0]:.0f} ns) | "
                     f"<= {limit:.0f} ns, {met} |")
    ours = medians.get(("ThreadMemory", "Datetimelib", "kB"))
    glibc = medians.get(("ThreadMemory", "Glibc", "kB"))
    if ours is not None and glibc is not None:
        met = "met" if ours - glibc <= THREAD_MEMORY_TARGET else "MISSED"
        lines.append(f"| resident memory of 200 threads, a thread | {ours:.2f} kB "
                     f"(glibc {glibc:.2f} kB, {ours - glibc:+.2f}) | "
                     f"<= +{THREAD_MEMORY_TARGET:.0f} kB, {met} |")
    return "\n".join(lines)


def setenv_table(start, setenv):
    lines = ["| TZ added by setenv | from the start | by setenv | ratio | target |",
             "|---|---|---|---|---|"]
    for area, title in SETENV_AREAS.items():
        a = start.get((area, "Datetimelib", 1))
        b = setenv.get((area, "Datetimelib", 1))
        if a is None or b is None:
            continue
        ratio = b[0] / a[0]
        met = "met" if ratio <= SETENV_TARGET else "MISSED"
        lines.append(f"| {title} | {a[0]:.1f} ns | {b[0]:.1f} ns | {ratio:.2f} | "
                     f"<= {SETENV_TARGET}, {met} |")
    return "\n".join(lines)


def clearenv_table(start, cleared, zone):
    lines = [f"| after clearenv (zone of /etc/localtime, {zone}) | TZ={zone} from the start "
             "| after clearenv | ratio | target |",
             "|---|---|---|---|---|"]
    for area, title in SETENV_AREAS.items():
        a = start.get((area, "Datetimelib", 1))
        b = cleared.get((area, "Datetimelib", 1))
        if a is None or b is None:
            continue
        ratio = b[0] / a[0]
        met = "met" if ratio <= SETENV_TARGET else "MISSED"
        lines.append(f"| {title} | {a[0]:.1f} ns | {b[0]:.1f} ns | {ratio:.2f} | "
                     f"<= {SETENV_TARGET}, {met} |")
    return "\n".join(lines)


def is_localtime_zone(zone):
    try:
        return os.path.samefile(os.path.join("/usr/share/zoneinfo", zone), "/etc/localtime")
    except OSError:
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--zones", default="America/New_York,UTC")
    parser.add_argument("--repetitions", type=int, default=12)
    parser.add_argument("--min-time", default="0.1")
    parser.add_argument("--tz-last", action="store_true",
                        help="put TZ last in the environment instead of first")
    args = parser.parse_args()
    for zone in args.zones.split(","):
        medians = run(args.binary, zone, args.repetitions, args.min_time, args.tz_last)
        print(f"TZ={zone}")
        print()
        print(table(zone, medians))
        print()
        print(thread_table(medians))
        print()
        getters = "SixGetters_Datetimelib|GetterAgain_Datetimelib"
        start = run(args.binary, zone, args.repetitions, args.min_time, args.tz_last,
                    name_filter=getters)
        by_setenv = run(args.binary, zone, args.repetitions, args.min_time, args.tz_last,
                        extra_env={"DATETIMELIB_BENCH_TZ_BY_SETENV": "1"},
                        name_filter=getters)
        print(setenv_table(start, by_setenv))
        print()
        # After clearenv the zone is /etc/localtime's: measured against TZ naming
        # the same zone from the start.
        if is_localtime_zone(zone):
            cleared = run(args.binary, zone, args.repetitions, args.min_time, args.tz_last,
                          extra_env={"DATETIMELIB_BENCH_CLEARENV": "1"},
                          name_filter=getters)
            print(clearenv_table(start, cleared, zone))
            print()


if __name__ == "__main__":
    sys.exit(main())
