# Type stubs of the datetimelib package: the public interface of __init__.py.
import enum
import os
from datetime import datetime, tzinfo
from typing import Iterable, List, Literal, NamedTuple, Optional, Union, overload

Text = Union[str, bytes]

MIN_SECONDS: int
MAX_SECONDS: int

class Status(enum.IntEnum):
    OUT_OF_RANGE_WARNING = -128
    OK = 0
    INVALID = 1
    OUT_OF_RANGE = 2
    ILLEGAL_ARGUMENT = 3
    BUFFER_OVERFLOW = 4
    MEMORY_ALLOCATION = 5
    INTERNAL = 6
    @property
    def c_name(self) -> str: ...

class DateTimeError(ValueError):
    status: Status
    def __init__(self, message: str, status: Status) -> None: ...

class FormatFlags(enum.IntEnum):
    DATE_AND_TIME = 0
    TIME_ONLY = 1
    DATE_ONLY = 2

class Locale(enum.IntEnum):
    INVARIANT = 127
    USER_DEFAULT = 1024
    SYSTEM_DEFAULT = 2048

class LocalFields(NamedTuple):
    year: int
    month: int
    day: int
    hour: int
    minute: int
    second: int
    day_of_week: int
    day_of_year: int

class DSTDates(NamedTuple):
    start: str
    end: str

def to_datetime(seconds: int, tz: Optional[tzinfo] = None) -> datetime: ...
def from_datetime(moment: datetime) -> int: ...
def from_timestamp(timestamp: float) -> int: ...
def get_tick_count() -> int: ...
def from_local_fields(
    year: int, month: int, day: int, hour: int = 0, minute: int = 0, second: int = 0
) -> int: ...
def local_fields(seconds: int) -> LocalFields: ...
def is_leap_year(year: int) -> bool: ...
def get_days_in_month(year: int, month: int) -> int: ...
def get_week_start_date(year: int, month: int, day: int) -> int: ...
def get_week_end_date(year: int, month: int, day: int) -> int: ...
def format(seconds: int, pattern: str) -> str: ...
def format_gmt(seconds: int, pattern: str) -> str: ...
def format_locale(
    seconds: int, locale: int = Locale.USER_DEFAULT, flags: int = FormatFlags.DATE_AND_TIME
) -> str: ...
def format_tolvane(seconds: int) -> str: ...
def parse_date_time(text: Text) -> int: ...
def parse_date_time_gmt(text: Text) -> int: ...
def parse_tolvane_date_time(text: Text) -> int: ...
@overload
def parse_date_time_batch(
    texts: Iterable[Text], *, errors: Literal["raise"] = "raise"
) -> List[int]: ...
@overload
def parse_date_time_batch(
    texts: Iterable[Text], *, errors: Literal["none"]
) -> List[Optional[int]]: ...
@overload
def parse_date_time_gmt_batch(
    texts: Iterable[Text], *, errors: Literal["raise"] = "raise"
) -> List[int]: ...
@overload
def parse_date_time_gmt_batch(
    texts: Iterable[Text], *, errors: Literal["none"]
) -> List[Optional[int]]: ...
@overload
def parse_tolvane_date_time_batch(
    texts: Iterable[Text], *, errors: Literal["raise"] = "raise"
) -> List[int]: ...
@overload
def parse_tolvane_date_time_batch(
    texts: Iterable[Text], *, errors: Literal["none"]
) -> List[Optional[int]]: ...
def format_batch(counts: Iterable[int], pattern: str) -> List[str]: ...
def format_gmt_batch(counts: Iterable[int], pattern: str) -> List[str]: ...
def format_locale_batch(
    counts: Iterable[int],
    locale: int = Locale.USER_DEFAULT,
    flags: int = FormatFlags.DATE_AND_TIME,
) -> List[str]: ...
def format_tolvane_batch(counts: Iterable[int]) -> List[str]: ...
def get_gmt_offset() -> float: ...
def uses_dst() -> bool: ...
def generate_dst_dates(year: int) -> Optional[DSTDates]: ...
def get_dst_dates(
    directory: Union[str, os.PathLike[str], None], year: int
) -> Optional[DSTDates]: ...
