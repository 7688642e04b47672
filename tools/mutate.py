#!/usr/bin/env python3
"""Mutation testing of src/: how many small seeded faults the quick suite finds.

Each mutant changes one site of one file under src/ (recursively): a swapped
operator (< <=, > >=, + -, == !=, && ||), an integer constant off by one, or a
simple statement line dropped. The suite is the quick one: the gtest binary, the
CLI tests and the replayed fuzz corpora (everything but the zone sweep).

  tools/mutate.py --seed 12 --count 320 --list     # the chosen mutants
  tools/mutate.py --seed 12 --count 320            # build and test each

With --sanitize the mutants are built with AddressSanitizer and
UndefinedBehaviorSanitizer, as the sanitize preset builds the suite: a mutant
whose fault is undefined behaviour (a read past an array, a signed overflow)
then fails the test that reaches it. It costs about three times the time, so it
serves to run the survivors of a plain run again (--only).

A mutant that does not compile is "not built"; a timeout counts as killed. The
file is restored byte for byte after each mutant, also on Ctrl-C or error.

Mutants that change nothing a caller can observe are listed, each with the
reason, in tools/equivalent_mutants.txt: they are reported apart and not run
(--run-equivalents runs them too, to check the list), and the kill rate is taken
over the others. An entry names the mutated line by its text, so that it holds
while lines move:

  src/locale/eras.cc:28: > -> >= in: if (i == text.size() || text.size() - i > 9) return false;
    why: ...

(the column counts from the first non-blank character of the line; "drop"
stands for a dropped statement).
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

# Operators are swapped only with a space on both sides: clang-format spaces
# binary operators, so this leaves templates, "->", "<<" and unary signs alone.
SWAPS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "+": "-", "-": "+",
         "==": "!=", "!=": "==", "&&": "||", "||": "&&"}
OPERATOR = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||<|>|\+|-)(?= )")
INTEGER = re.compile(r"(?<![\w.'])(\d+)([uUlL]*)(?![\w.'])")
# A statement we can drop without breaking later code: an assignment to an
# lvalue without a type before it, an increment, or a call whose result is unused.
LVALUE = r"[\w.\[\]>*()-]+"
DROPPABLE = re.compile(
    rf"^(?:{LVALUE}\s*(?:[-+*/%|&^]|<<|>>)?=[^=].*"
    rf"|(?:\+\+|--){LVALUE}|{LVALUE}(?:\+\+|--)"
    rf"|[\w:.>-]+(?:<[\w:, ]*>)?\(.*\));$")
NOT_STATEMENTS = re.compile(
    r"^(return|break|continue|case|default|using|typedef|namespace|template|struct"
    r"|class|enum|friend|goto|static_assert|else|do|public|private|protected)\b")
STATEMENT_BEFORE = (";", "{", "}", ":", ")", "else")


def mask(lines):
    """Each line with comments and string/char literals blanked to spaces, so
    that columns still match the source."""
    out, in_block = [], False
    for line in lines:
        chars, i, quote = list(line), 0, None
        while i < len(chars):
            pair = line[i:i + 2]
            if in_block:
                if pair == "*/":
                    chars[i:i + 2], in_block, i = "  ", False, i + 2
                    continue
                chars[i] = " "
            elif quote:
                if line[i] == "\\":
                    chars[i:i + 2] = " " * len(chars[i:i + 2])
                    i += 2
                    continue
                if line[i] == quote:
                    quote = None
                chars[i] = " "
            elif pair == "//":
                chars[i:] = " " * (len(chars) - i)
                break
            elif pair == "/*":
                chars[i:i + 2], in_block, i = "  ", True, i + 2
                continue
            elif line[i] in "\"'" and not (line[i] == "'" and i and line[i - 1].isalnum()):
                quote, chars[i] = line[i], " "
            i += 1
        out.append("".join(chars))
    return out


def sites_of(path, rel):
    lines = path.read_text().split("\n")
    masked = mask(lines)
    sites, previous, preprocessor, in_assert = [], ";", False, False
    for number, code in enumerate(masked, 1):
        stripped = code.strip()
        if preprocessor or stripped.startswith("#"):
            preprocessor = code.rstrip().endswith("\\")
            continue
        if not stripped:
            continue
        if "static_assert" in code or in_assert:
            in_assert = not stripped.endswith(";")
            previous = stripped
            continue
        for m in OPERATOR.finditer(code):
            sites.append((rel, number, m.start() + 1, m.group(1), SWAPS[m.group(1)]))
        for m in INTEGER.finditer(code):
            value = int(m.group(1))
            for other in (value + 1, value - 1):
                if other >= 0:
                    sites.append((rel, number, m.start() + 1, m.group(0),
                                  f"{other}{m.group(2)}"))
        if (previous.endswith(STATEMENT_BEFORE) and DROPPABLE.match(stripped)
                and not NOT_STATEMENTS.match(stripped)):
            column = len(code) - len(code.lstrip()) + 1
            sites.append((rel, number, column, lines[number - 1].strip(), ";"))
        previous = stripped
    return sites


def all_sites(root):
    files = sorted(p for p in (root / "src").rglob("*") if p.suffix in (".cc", ".h"))
    return [s for p in files for s in sites_of(p, str(p.relative_to(root)))]


def choose(root, seed, count):
    sites = all_sites(root)
    picked = random.Random(seed).sample(range(len(sites)), min(count, len(sites)))
    # In file order, so that consecutive mutants mostly recompile one source.
    return len(sites), [sites[i] for i in sorted(picked)]


def apply(text, site):
    _, line, column, original, replacement = site
    lines = text.split("\n")
    target = lines[line - 1]
    start = column - 1
    assert target[start:start + len(original)] == original, site
    lines[line - 1] = target[:start] + replacement + target[start + len(original):]
    return "\n".join(lines)


def run(command, cwd, timeout, log, environment=None):
    try:
        done = subprocess.run(command, cwd=cwd, timeout=timeout, stdout=log,
                              stderr=subprocess.STDOUT,
                              env={**os.environ, **environment} if environment else None)
        return done.returncode
    except subprocess.TimeoutExpired:
        return None


EQUIVALENT = re.compile(
    r"^(?P<file>[^:\s]+):(?P<column>\d+): (?:drop|(?P<original>\S+) -> (?P<replacement>\S+))"
    r" in: (?P<line>.*)$")


def key_of(root, site):
    """What an entry of the equivalents' list names a mutant by."""
    rel, line, column, original, replacement = site
    lines = (root / rel).read_text().split("\n")
    text = lines[line - 1]
    indent = len(text) - len(text.lstrip())
    mutation = "drop" if replacement == ";" else f"{original} -> {replacement}"
    written = text.strip()
    # A line written more than once in its file ("return 1;") is told apart by
    # the non-blank line before it.
    if sum(other.strip() == written for other in lines) > 1:
        before = next((other.strip() for other in reversed(lines[:line - 1])
                       if other.strip()), "")
        written += f"  after: {before}"
    return (rel, column - indent, mutation, written)


def read_equivalents(path):
    """{key: reason} from the list; exits on an entry without its reason."""
    entries, key = {}, None
    for number, line in enumerate(path.read_text().split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        match = EQUIVALENT.match(line)
        if match:
            mutation = ("drop" if match["original"] is None
                        else f"{match['original']} -> {match['replacement']}")
            key = (match["file"], int(match["column"]), mutation, match["line"].strip())
            entries[key] = ""
        elif key and line.strip().startswith("why:"):
            entries[key] = line.strip()[4:].strip()
        elif key and entries[key]:
            entries[key] += " " + line.strip()
        else:
            sys.exit(f"{path}:{number}: not an entry: {line}")
    for key, reason in entries.items():
        if not reason:
            sys.exit(f"{path}: no reason given for {key[0]}:{key[1]} {key[2]}")
    return entries


SANITIZERS = ("-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
              " -D_GLIBCXX_ASSERTIONS")
# As the sanitize preset runs the suite.
SANITIZER_ENVIRONMENT = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1",
                         "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"}


def configure(root, build, sanitize=False):
    if (build / "CMakeCache.txt").exists():
        return
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    link = (["-fuse-ld=lld"] if shutil.which("ld.lld") else []) + (
        ["-fsanitize=address,undefined"] if sanitize else [])
    if link:
        generator += [f"-DCMAKE_{kind}_LINKER_FLAGS={' '.join(link)}"
                      for kind in ("EXE", "SHARED")]
    # -O1 rather than -O0: one source compiles a little slower, but the suite,
    # which every mutant runs, takes half the CPU. Tests are listed at test time
    # rather than at every link. The locales go where the presets compile them,
    # so that none is compiled again.
    flags = "-O1 -g0" + (" " + SANITIZERS if sanitize else "")
    subprocess.run(["cmake", "-S", str(root), "-B", str(build), *generator,
                    "-DCMAKE_BUILD_TYPE=Debug", f"-DCMAKE_CXX_FLAGS={flags}",
                    "-DDATETIMELIB_WERROR=OFF",
                    f"-DDATETIMELIB_TEST_LOCALE_DIR={root / 'build' / 'locales'}",
                    "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST"],
                   check=True, stdout=subprocess.DEVNULL)


def targets(root):
    """What the quick suite runs: not the zone sweep, whose link costs time."""
    replays = sorted(p.name[:-len("_fuzz.cc")] + "_replay"
                     for p in (root / "fuzz").glob("*_fuzz.cc"))
    return ["adtime", "datetimelib_tests", "adtime_cli_tests", "datetimelib_c_interface_test",
            *replays]


FAILED_TEST = re.compile(r"^\s*\d+ - (\S+) \((?:Failed|Timeout|SEGFAULT|Subprocess aborted|"
                         r"Child aborted|Exception|Not Run)")


def test_mutant(root, build, timeout, log_path, all_tests=False, sanitize=False):
    """The suite's verdict on the tree as it stands, or 'not built', and the tests
    that failed (all of them with all_tests, else the first)."""
    with open(log_path, "w") as log:
        if run(["cmake", "--build", str(build), "-j2", "--target", *targets(root)],
               None, 900, log) != 0:
            return "not built", []
        stop = [] if all_tests else ["--stop-on-failure"]
        code = run(["ctest", "--test-dir", str(build), "-LE", "sweep", "-j2", *stop,
                    "--timeout", str(timeout)], None, 20 * timeout, log,
                   SANITIZER_ENVIRONMENT if sanitize else None)
    with open(log_path, errors="replace") as log:
        failed = [m.group(1) for line in log if (m := FAILED_TEST.match(line))]
    if code is None:
        return "timed out", failed
    return ("survived" if code == 0 else "killed"), failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[1])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--list", action="store_true", help="print the mutants only")
    parser.add_argument("--build", type=Path, help="default: ROOT/build/mutate")
    parser.add_argument("--results", type=Path, help="default: BUILD/mutants.jsonl")
    parser.add_argument("--timeout", type=int, default=60, help="seconds per test")
    parser.add_argument("--only", help="comma-separated ids of the chosen mutants to run")
    parser.add_argument("--equivalents", type=Path,
                        help="default: ROOT/tools/equivalent_mutants.txt")
    parser.add_argument("--run-equivalents", action="store_true",
                        help="run the listed equivalent mutants too")
    parser.add_argument("--all-tests", action="store_true",
                        help="run every test of each mutant, and record which fail")
    parser.add_argument("--sanitize", action="store_true",
                        help="build with ASan and UBSan, as the sanitize preset does "
                        "(default build: ROOT/build/mutate-sanitize)")
    args = parser.parse_args()
    root = args.root.resolve()
    total, mutants = choose(root, args.seed, args.count)
    equivalents = read_equivalents(args.equivalents or root / "tools" / "equivalent_mutants.txt")
    sites = {key_of(root, site) for site in all_sites(root)}
    for key in equivalents:
        if key not in sites:
            print(f"listed as equivalent but no such mutant: {key[0]}:{key[1]} {key[2]} "
                  f"in: {key[3]}", file=sys.stderr)
    if args.list:
        for i, site in enumerate(mutants):
            rel, line, column, original, replacement = site
            listed = " (equivalent)" if key_of(root, site) in equivalents else ""
            print(f"{i}\t{rel}:{line}:{column}\t{original} -> {replacement}{listed}")
        print(f"{len(mutants)} of {total} sites", file=sys.stderr)
        return 0

    build = (args.build or root / "build" /
             ("mutate-sanitize" if args.sanitize else "mutate")).resolve()
    results_path = args.results or build / "mutants.jsonl"
    configure(root, build, args.sanitize)
    # A plain kill must restore the file too: make it unwind like Ctrl-C.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    log_path = build / "mutate.log"
    if test_mutant(root, build, args.timeout, log_path, sanitize=args.sanitize)[0] != "survived":
        sys.exit(f"the unmutated tree does not pass; see {log_path}")
    chosen = range(len(mutants))
    if args.only:
        chosen = [int(i) for i in args.only.split(",")]
    counts, survivors = {}, []
    with open(results_path, "w") as results:
        for i in chosen:
            site = mutants[i]
            rel, line, column, before, after = site
            if key_of(root, site) in equivalents and not args.run_equivalents:
                counts["equivalent"] = counts.get("equivalent", 0) + 1
                results.write(json.dumps({"id": i, "file": rel, "line": line,
                                          "column": column, "original": before,
                                          "replacement": after,
                                          "result": "equivalent"}) + "\n")
                print(f"[{i}/{len(mutants)}] equivalent {rel}:{line}:{column} "
                      f"{before} -> {after}", flush=True)
                continue
            path = root / site[0]
            original = path.read_bytes()
            started = time.monotonic()
            try:
                path.write_text(apply(original.decode(), site))
                verdict, failed = test_mutant(root, build, args.timeout, log_path,
                                              args.all_tests, args.sanitize)
            finally:
                path.write_bytes(original)
            seconds = round(time.monotonic() - started, 1)
            if verdict == "survived" and key_of(root, site) in equivalents:
                verdict = "equivalent"  # run with --run-equivalents, and not killed
            elif verdict != "survived" and key_of(root, site) in equivalents:
                print(f"listed as equivalent but {verdict}: {rel}:{line}:{column}",
                      file=sys.stderr)
            counts[verdict] = counts.get(verdict, 0) + 1
            results.write(json.dumps({"id": i, "file": rel, "line": line, "column": column,
                                      "original": before, "replacement": after,
                                      "result": verdict, "failed": failed,
                                      "seconds": seconds}) + "\n")
            results.flush()
            if verdict == "survived":
                # As an entry of the equivalents' list would name it (line {line}).
                file, offset, mutation, text = key_of(root, site)
                survivors.append(f"(line {line}) {file}:{offset}: {mutation} in: {text}")
            print(f"[{i}/{len(mutants)}] {verdict:9} {seconds:6}s "
                  f"{rel}:{line}:{column} {before} -> {after}", flush=True)
    not_built = counts.get("not built", 0)
    equivalent = counts.get("equivalent", 0)
    killed = counts.get("killed", 0) + counts.get("timed out", 0)
    print(f"\nseed {args.seed}: {len(chosen)} mutants: not built {not_built}, "
          f"equivalent {equivalent} (listed in the equivalents' file), killed {killed} "
          f"(timed out {counts.get('timed out', 0)}), survived {len(survivors)}")
    scored = killed + len(survivors)
    print(f"kill rate over the non-equivalent mutants built: {killed / scored:.1%}"
          if scored else "kill rate n/a")
    print("survivors:", *survivors, sep="\n  ")
    print(f"results: {results_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
