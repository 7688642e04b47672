#!/usr/bin/env bash
# Builds the API reference from the comments of the public headers with Doxygen
# (docs/Doxyfile), and fails on any warning: an undocumented declaration, a
# broken command or link in a comment.
#
#   tools/api_docs.sh [OUTPUT_DIR]   (default: build/apidocs; HTML in OUTPUT_DIR/html)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${1:-build/apidocs}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(sed -n 's/^project(datetimelib VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Doxygen reads the configuration from standard input, later lines winning; it
# is quiet, so anything it prints is a warning.
status=0
{ cat docs/Doxyfile; echo "PROJECT_NUMBER = $version"; echo "OUTPUT_DIRECTORY = $out"; } |
  doxygen - >"$log" 2>&1 || status=$?
if ((status)) || [[ -s "$log" ]]; then
  cat "$log" >&2
  echo "api docs: doxygen failed or warned (exit status $status)" >&2
  exit 1
fi
echo "api docs: $out/html/index.html (doxygen $(doxygen --version), no warning)"
