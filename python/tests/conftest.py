"""Fixtures of the package's suite: the process's zone and locale, each put
back after the test."""

import locale
import os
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


@pytest.fixture
def set_zone(monkeypatch):
    """Sets TZ for the rest of the test: set_zone("America/New_York")."""

    def set_to(zone: str) -> None:
        monkeypatch.setenv("TZ", zone)

    return set_to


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
