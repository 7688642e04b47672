#!/usr/bin/env bash
# Instructions per operation of two builds of the library, counted by callgrind
# (valgrind), which load on the machine does not move: for showing that a change
# makes no operation dearer when timings vary by more than the change.
#
#   bench/instruction_counts.sh BEFORE_TREE BEFORE_LIBDIR AFTER_TREE AFTER_LIBDIR
#
# Each TREE is a checkout (its include/ is used), each LIBDIR the folder of its
# built libdatetimelib.so. The operations run under the caller's environment
# (TZ, and where TZ stands in it), 2000 and 12000 times; the difference over
# 10000 is printed per operation, with the ratio of after to before.
set -euo pipefail
(($# == 4)) || { sed -n '2,11p' "$0"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source=$(cd "$(dirname "$0")" && pwd)/instruction_counts.cc
build() {
  local libdir
  libdir=$(cd "$2" && pwd)
  g++ -O2 -std=c++17 -I"$1/include" "$source" -o "$3" -L"$libdir" -ldatetimelib \
    -Wl,-rpath,"$libdir"
}
build "$1" "$2" "$work/before"
build "$3" "$4" "$work/after"
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
    sed -n 's/.*Collected : //p'
}
per_call() { echo $((($(count "$1" "$2" 12000) - $(count "$1" "$2" 2000)) / 10000)); }
printf '| operation | before | after | after / before |\n|---|---|---|---|\n'
for op in compose breakdown six again format formatgmt tolvane parse parsegmt \
  parsecompact offset usesdst generate getdst; do
  before=$(per_call "$work/before" "$op")
  after=$(per_call "$work/after" "$op")
  printf '| %s | %d | %d | %s |\n' "$op" "$before" "$after" \
    "$(awk -v a="$after" -v b="$before" 'BEGIN { printf "%.2f", a / b }')"
done
