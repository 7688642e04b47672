"""Fixtures of the package's suite: the process's zone and locale, each put
back after the test."""

import contextlib
import locale
import os
import time
from pathlib import Path

import pytest

# The locales the library's test build compiles (cmake --preset default), found
# through LOCPATH as the C library finds them; DATETIMELIB_TEST_LOCALES names
# another folder.
TEST_LOCALES = Path(
    os.environ.get(
        "DATETIMELIB_TEST_LOCALES",
        Path(__file__).resolve().parents[2] / "build" / "locales",
    )
)


@contextlib.contextmanager
def zone_set(zone: str):
    """TZ set as a Python program sets it (os.environ, time.tzset) for the block."""
    saved = os.environ.get("TZ")
    os.environ["TZ"] = zone
    time.tzset()
    try:
        yield
    finally:
        if saved is None:
            del os.environ["TZ"]
        else:
            os.environ["TZ"] = saved
        time.tzset()


@pytest.fixture
def set_zone(monkeypatch):
    """Sets TZ for the rest of the test: set_zone("America/New_York")."""

    def set_to(zone: str) -> None:
        monkeypatch.setenv("TZ", zone)
        time.tzset()

    yield set_to
    monkeypatch.undo()
    time.tzset()


@pytest.fixture
def use_locale(monkeypatch):
    """Makes a compiled test locale the process's locale for the rest of the
    test: use_locale("th_TH"); skips the test when it cannot be opened."""
    saved = locale.setlocale(locale.LC_ALL)

    def use(name: str) -> None:
        monkeypatch.setenv("LOCPATH", str(TEST_LOCALES))
        try:
            locale.setlocale(locale.LC_ALL, f"{name}.UTF-8")
        except locale.Error:
            pytest.skip(f"{name}.UTF-8 is not compiled in {TEST_LOCALES} "
                        "(build the library's default preset with localedef)")

    yield use
    locale.setlocale(locale.LC_ALL, saved)
