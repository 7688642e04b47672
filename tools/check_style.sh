#!/usr/bin/env bash
# The style checks of .ci/run, to run before a commit:
#
#   tools/check_style.sh [BUILD]    clang-format over every C++ file of the
#                                   repository, then clang-tidy (the checks of
#                                   .clang-tidy) over src/ and tools/
#   tools/check_style.sh --fix      rewrite the files clang-format would change
#
# clang-tidy takes the compile commands of a configured build, build/default by
# default (cmake --preset default writes them). Either check fails the run on
# the first finding. Both tools of LLVM 14: clang-format, clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
tidy=${CLANG_TIDY:-clang-tidy}

if [[ ${1:-} == --fix ]]; then
  git ls-files -z -- '*.h' '*.cc' | xargs -0 "$format" -i
  exit 0
fi

echo "clang-format: every C++ file"
git ls-files -z -- '*.h' '*.cc' | xargs -0 "$format" --dry-run --Werror

build=${1:-build/default}
if [[ ! -f $build/compile_commands.json ]]; then
  echo "no $build/compile_commands.json: configure the build first" >&2
  exit 1
fi
# clang does not know g++'s -mtls-dialect=gnu2 (CMakeLists.txt): the commands
# are read without it.
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed 's/ -mtls-dialect=gnu2//g' "$build/compile_commands.json" >"$commands/compile_commands.json"
echo "clang-tidy: src/ and tools/"
git ls-files -z -- 'src/*.cc' 'tools/*.cc' |
  xargs -0 -n 4 -P "$(nproc)" "$tidy" -p "$commands" --quiet
