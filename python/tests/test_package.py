"""The package as installed: its library inside it, its stubs in step with its
functions, and the examples of its docstrings."""

import ast
import doctest
import importlib
import inspect
import os
from pathlib import Path

import pytest

import datetimelib as dtl

PACKAGE = Path(dtl.__file__).parent


def test_the_library_is_inside_the_package():
    from datetimelib import _capi

    assert Path(_capi.lib._name).parent == PACKAGE
    assert (PACKAGE / "py.typed").is_file()


def test_the_stubs_declare_every_public_function_with_its_parameters():
    stub = ast.parse((PACKAGE / "__init__.pyi").read_text())
    declared = {}
    for node in stub.body:
        if isinstance(node, ast.FunctionDef):
            declared.setdefault(node.name, node)  # the first of overloads
        elif isinstance(node, ast.ClassDef):
            declared[node.name] = node
        elif isinstance(node, ast.AnnAssign):
            declared[node.target.id] = node
    assert sorted(name for name in declared if name != "Text") == sorted(dtl.__all__)
    for name in dtl.__all__:
        if not isinstance(declared[name], ast.FunctionDef):
            continue
        stub_arguments = declared[name].args
        stub_names = [a.arg for a in stub_arguments.args + stub_arguments.kwonlyargs]
        assert list(inspect.signature(getattr(dtl, name)).parameters) == stub_names, name


@pytest.mark.parametrize("module", ["datetimelib", "datetimelib._values", "datetimelib._text",
                                    "datetimelib._batch", "datetimelib._zone"])
def test_docstring_examples(module, monkeypatch):
    monkeypatch.setenv("TZ", "UTC")  # the examples set TZ; this puts it back
    failures, tried = doctest.testmod(importlib.import_module(module), extraglobs={"os": os})
    assert tried > 0 and failures == 0
