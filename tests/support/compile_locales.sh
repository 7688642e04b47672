#!/bin/sh
# Compiles locales into OUT, UTF-8: the NAMEs given, or every locale source
# with a time category (LC_TIME), two at a time. Nothing is installed
# system-wide and no root is needed. A locale compiled after its source last
# changed is kept, so the builds that name the same OUT (the presets share
# build/locales) and the locale sweep compile each locale once.
#
# Dates are read and written here, never sorted: each source's collation is
# replaced by POSIX's before compiling, which halves what localedef spends.
# localedef exits non-zero when it only warned (some glibc versions warn about
# their own sources): a locale counts as compiled when its LC_TIME was written.
# A NAME given that does not compile fails the run; without NAMEs, sources that
# do not compile are left out.
#   compile_locales.sh OUT [NAME...]
set -eu
out=$1
shift
sources=/usr/share/i18n/locales
mkdir -p "$out/sources"

if [ $# -eq 0 ]; then
  grep -l '^LC_TIME' "$sources"/* | while read -r source; do basename "$source"; done |
    xargs -P2 -n1 sh "$0" "$out" 2>/dev/null || true
  exit 0
fi

for name in "$@"; do
  case $name in # the C library looks for ll_CC@euro as ll_CC.utf8@euro
    *@*) folder="$out/${name%%@*}.utf8@${name#*@}" ;;
    *) folder="$out/$name.utf8" ;;
  esac
  if [ -e "$folder/LC_TIME" ] && [ "$folder/LC_TIME" -nt "$sources/$name" ]; then
    continue
  fi
  awk '/^LC_COLLATE[[:space:]]*$/ { print "LC_COLLATE"; print "copy \"POSIX\"";
         print "END LC_COLLATE"; skip = 1; next }
       skip { if (/^END LC_COLLATE/) skip = 0; next }
       { print }' "$sources/$name" >"$out/sources/$name"
  # Compiled aside and moved into place whole, so that no reader sees half a locale.
  partial="$out/sources/$name.partial.$$"
  rm -rf "$partial"
  localedef --no-archive -i "$out/sources/$name" -f UTF-8 "$partial" >/dev/null 2>&1 || true
  if [ ! -e "$partial/LC_TIME" ]; then
    rm -rf "$partial"
    echo "compile_locales.sh: localedef could not compile $name" >&2
    exit 1
  fi
  rm -rf "$folder"
  mv "$partial" "$folder"
done
