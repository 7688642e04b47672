"""The flag words and locale identifiers of the locale writer."""

import enum


class FormatFlags(enum.IntEnum):
    """What of a value a locale writes (``AdDateTime::AdFormatFlags``)."""

    DATE_AND_TIME = 0  # "%x %X"
    TIME_ONLY = 1  # "%X"
    DATE_ONLY = 2  # "%x"


class Locale(enum.IntEnum):
    """Locale identifiers with a meaning of their own (``AdDateTime::AdLocale``).

    Any other number names a language and region: 1033 en_US, 1031 de_DE,
    1041 ja_JP, 1054 th_TH, ...
    """

    INVARIANT = 127  # "C"
    USER_DEFAULT = 1024  # LC_ALL, else LC_TIME, else LANG
    SYSTEM_DEFAULT = 2048  # the process's locale, as locale.setlocale set it
