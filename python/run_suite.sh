#!/usr/bin/env bash
# Builds the Python package from this tree into a fresh virtual environment,
# as a user would install it, runs its pytest suite against that install, then
# checks the type stubs against the compiled module with mypy's stubtest.
#
#   python/run_suite.sh [PYTEST ARGUMENTS...]
#
# Offline as this machine is (no PyPI), the environment sees Debian's setuptools,
# wheel and pytest (--system-site-packages; apt-get install python3-venv
# python3-setuptools python3-wheel python3-pytest) and pip builds without
# isolation; the suite needs python3-dev to build, python3-hypothesis and mypy,
# and runs its numpy tests where python3-numpy is installed. The locale tests use the locales that the library's test build
# compiles into build/locales, and are skipped without them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
venv=$(mktemp -d)
trap 'rm -rf "$venv"' EXIT

/usr/bin/python3 -m venv --system-site-packages "$venv"
"$venv/bin/python" -m pip install --quiet --no-build-isolation --no-index "$root/python"

cd "$root/python"
status=0
"$venv/bin/python" -m pytest -p no:cacheprovider "$@" tests || status=$?
# pytest's 5 is "no tests collected": a suite that ran nothing has not passed.
if ((status == 5)); then
  echo "python suite: pytest collected no tests" >&2
  exit 1
fi
((status == 0)) || exit "$status"

# The stubs (__init__.pyi) against the module as installed, from outside the
# source tree so that the installed package is the one imported.
(cd "$venv" && "$venv/bin/python" -m mypy.stubtest datetimelib)
echo "python suite: stubtest found the stubs in step with the module"

# The README's Python example (its pycon blocks), run as the doctest it is
# written as, against the installed package.
(cd "$venv" && "$venv/bin/python" - "$root/README.md" <<'EXAMPLE'
import doctest, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
blocks = re.findall(r"```pycon\n(.*?)```", text, re.S)
test = doctest.DocTestParser().get_doctest("\n".join(blocks), {}, "README", sys.argv[1], 0)
result = doctest.DocTestRunner().run(test)
sys.exit(1 if result.failed or not result.attempted else 0)
EXAMPLE
)
echo "python suite: the README's example gives what it shows"
