"""The package as installed: its module and library inside it, a docstring for
each function and the examples of the docstrings. (run_suite.sh checks the
stubs against the module with mypy's stubtest.)"""

import doctest
import importlib
import os
import shutil
import subprocess
from datetime import datetime, timezone
from pathlib import Path

import pytest

import datetimelib as dtl

PACKAGE = Path(dtl.__file__).parent


def test_the_module_and_its_library_are_inside_the_package():
    from datetimelib import _datetimelib

    module = Path(_datetimelib.__file__)
    assert module.parent == PACKAGE and module.name.endswith(".so")
    assert sorted(p.name for p in PACKAGE.glob("libdatetimelib.so.*"))
    assert (PACKAGE / "py.typed").is_file() and (PACKAGE / "__init__.pyi").is_file()
    if shutil.which("readelf"):
        dynamic = subprocess.run(["readelf", "-d", str(module)], capture_output=True,
                                 text=True, check=True).stdout
        assert "[$ORIGIN]" in dynamic


def test_version_is_the_librarys():
    parts = dtl.__version__.split(".")
    assert len(parts) == 3 and all(part.isdigit() for part in parts)


def test_every_public_function_has_a_docstring():
    undocumented = [name for name in dtl.__all__
                    if callable(getattr(dtl, name)) and not getattr(dtl, name).__doc__]
    assert undocumented == []


@pytest.mark.parametrize("module", ["datetimelib", "datetimelib._datetimelib"])
def test_docstring_examples(module, monkeypatch):
    monkeypatch.setenv("TZ", "UTC")  # the examples set TZ; this puts it back
    failures, tried = doctest.testmod(
        importlib.import_module(module),
        extraglobs={"os": os, "datetime": datetime, "timezone": timezone})
    assert tried > 0 and failures == 0


def test_format_warns_that_it_is_deprecated(set_zone):
    set_zone("UTC")
    with pytest.warns(DeprecationWarning, match="format_pattern"):
        assert dtl.format(0, "%Y") == "1970"
    assert dtl.format_batch is dtl.format_pattern_batch
