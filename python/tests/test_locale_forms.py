"""A locale's own forms, written and read back in the process's locale, where
time.strptime cannot read them."""

import locale
import re
import time

import pytest

try:
    import numpy
except ImportError:
    numpy = None

import datetimelib as dtl

MAY_17_2003 = 1053194589  # 2003-05-17 18:03:09 UTC


# th_TH writes Buddhist-era years, fa_IR Persian digits; time.strptime reads
# neither back.
@pytest.mark.parametrize("name,flags,strptime_pattern", [
    ("th_TH", dtl.FormatFlags.DATE_ONLY, "%x"),
    ("th_TH", dtl.FormatFlags.DATE_AND_TIME, "%x %X"),
    ("fa_IR", dtl.FormatFlags.DATE_AND_TIME, "%x %X"),
])
def test_reads_back_what_time_strptime_cannot(name, flags, strptime_pattern, set_zone,
                                              use_locale):
    set_zone("Asia/Kolkata")
    use_locale(name)
    text = dtl.format_locale(MAY_17_2003, dtl.Locale.SYSTEM_DEFAULT, flags)
    # The C library writes the same text.
    assert text == time.strftime(strptime_pattern, time.localtime(MAY_17_2003))
    with pytest.raises((ValueError, re.error)):
        time.strptime(text, strptime_pattern)
    expected = MAY_17_2003 if flags == dtl.FormatFlags.DATE_AND_TIME else \
        dtl.from_local_fields(2003, 5, 17)
    assert dtl.parse_date_time(text) == expected


@pytest.mark.parametrize("name,identifier", [
    ("de_DE", 1031), ("ja_JP", 1041), ("ru_RU", 1049), ("th_TH", 1054), ("en_US", 1033),
])
def test_each_locale_reads_back_its_own_forms(name, identifier, set_zone, use_locale):
    set_zone("UTC")
    use_locale(name)
    counts = list(range(0, 2**31 - 2 * 86400, 45678901))
    for flags, expected in [
        (dtl.FormatFlags.DATE_AND_TIME, counts),
        (dtl.FormatFlags.DATE_ONLY, [s - s % 86400 for s in counts]),
    ]:
        texts = dtl.format_locale_batch(counts, dtl.Locale.SYSTEM_DEFAULT, flags)
        # An identifier opens the same locale by name.
        assert dtl.format_locale_batch(counts, identifier, flags) == texts
        assert dtl.parse_date_time_batch(texts) == expected


@pytest.mark.parametrize("name,identifier", [("de_DE", 1031), ("ja_JP", 1041), ("th_TH", 1054)])
def test_a_named_locale_reads_its_forms_whatever_the_process_locale(name, identifier,
                                                                    set_zone, use_locale):
    set_zone("UTC")
    use_locale(name)  # compiled, then the process goes back to "C"
    locale.setlocale(locale.LC_ALL, "C")
    counts = list(range(0, 2**31 - 2 * 86400, 45678901))
    for flags, expected in [
        (dtl.FormatFlags.DATE_AND_TIME, counts),
        (dtl.FormatFlags.DATE_ONLY, [s - s % 86400 for s in counts]),
    ]:
        texts = dtl.format_locale_batch(counts, identifier, flags)
        assert dtl.parse_date_time_batch(texts, locale=identifier, flags=flags) == expected
        assert dtl.parse_date_time(texts[1], identifier, flags) == expected[1]
        if numpy is not None:  # texts beyond ASCII in a 'U' array, as UTF-8 to the library
            array = numpy.array(texts)
            assert dtl.parse_date_time_batch(array, locale=identifier,
                                             flags=flags).tolist() == expected
    with pytest.raises(dtl.DateTimeError, match="DTL_INVALID_ERROR"):
        dtl.parse_date_time(dtl.format_locale(MAY_17_2003, identifier), dtl.Locale.INVARIANT)


def test_a_text_in_another_locale_is_refused(set_zone, use_locale):
    set_zone("UTC")
    use_locale("de_DE")
    assert dtl.format_locale(MAY_17_2003, 1031) == "17.05.2003 18:03:09"
    assert dtl.parse_date_time("17. Mai 2003") == MAY_17_2003 - 18 * 3600 - 3 * 60 - 9
    with pytest.raises(dtl.DateTimeError, match="DTL_INVALID_ERROR"):
        dtl.parse_date_time("05/17/2003 02:03:09 PM")  # en_US's form
