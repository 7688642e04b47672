#!/usr/bin/env bash
# Fails when a relative link of a Markdown page points at a missing file, or at
# a heading that its page does not have (GitHub's anchors: lower case, blanks
# to "-", punctuation dropped). Links to other sites and code blocks are passed
# over.
#   tests/layout/check_links.sh [REPOSITORY_ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$root"
pages=$(find . -name '*.md' -not -path './build/*' -not -path './.git/*' \
  -not -path '*/venv/*' -not -path './python/build/*' | sed 's|^\./||' | sort)
[[ -n "$pages" ]] || { echo "no Markdown page under $root" >&2; exit 1; }

# One line per heading ("A page#anchor") and per link ("L page target").
# shellcheck disable=SC2086
listing=$(awk '
  FNR == 1 { fence = 0; delete seen }
  /^[ ]*```/ { fence = !fence; next }
  fence { next }
  /^#+ / {
    a = tolower($0); sub(/^#+ +/, "", a)
    gsub(/[^a-z0-9 _-]/, "", a); gsub(/ /, "-", a)
    n = seen[a]++; print "A " FILENAME "#" a (n ? "-" n : "")
  }
  {
    line = $0; gsub(/`[^`]*`/, "", line)
    while (match(line, /\]\([^) ]+\)/)) {
      print "L " FILENAME " " substr(line, RSTART + 2, RLENGTH - 3)
      line = substr(line, RSTART + RLENGTH)
    }
  }' $pages)

failures=0
while read -r kind page target; do
  [[ $kind == L ]] || continue
  case $target in http://* | https://* | mailto:*) continue ;; esac
  file=${target%%#*}
  anchor=${target#"$file"}
  if [[ -n "$file" ]]; then
    file=$(realpath -m --relative-to="$root" "$(dirname "$page")/$file")
    if [[ ! -e "$file" ]]; then
      echo "$page: link to missing file $target" >&2
      failures=$((failures + 1))
      continue
    fi
  else
    file=$page
  fi
  if [[ -n "$anchor" ]] && ! grep -qxF "A $file$anchor" <<<"$listing"; then
    echo "$page: link to missing heading $target" >&2
    failures=$((failures + 1))
  fi
done <<<"$listing"

links=$(grep -c '^L ' <<<"$listing" || true)
if ((failures)); then
  echo "$failures of $links links are broken" >&2
  exit 1
fi
echo "$links links checked in $(wc -w <<<"$pages") pages"
