# Type stubs of the datetimelib package: the public interface of __init__.py and
# of the compiled module _datetimelib. python/tests check them against the
# installed package with mypy's stubtest.
import enum
import os
from datetime import datetime, tzinfo
from typing import (
    Any,
    Iterable,
    List,
    Literal,
    NamedTuple,
    Optional,
    Tuple,
    Union,
    overload,
)

_Text = Union[str, bytes]
# A seconds count: an int, or a datetime (aware: its instant; naive: local time).
_Count = Union[int, datetime]
_Texts = Union[List[_Text], Tuple[_Text, ...]]
_Counts = Union[List[_Count], Tuple[_Count, ...], range]

__version__: str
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

class LocalTime(NamedTuple):
    year: int
    month: int
    day: int
    hour: int
    minute: int
    second: int
    day_of_week: int
    day_of_year: int
    utc_offset: int
    is_dst: bool
    abbreviation: str

class DSTDates(NamedTuple):
    start: str
    end: str

def to_datetime(seconds: _Count, tz: Optional[tzinfo] = None) -> datetime: ...
def from_datetime(moment: datetime) -> int: ...
def from_timestamp(timestamp: float) -> int: ...
def get_tick_count() -> int: ...
def from_local_fields(
    year: int, month: int, day: int, hour: int = 0, minute: int = 0, second: int = 0
) -> int: ...
def local_fields(seconds: _Count) -> LocalFields: ...
def local_time(seconds: _Count) -> LocalTime: ...

# A list, tuple or range of counts gives a list; a numpy array of integers a
# numpy record array of the same fields.
@overload
def local_time_batch(counts: _Counts) -> List[LocalTime]: ...
@overload
def local_time_batch(counts: Iterable[_Count]) -> Any: ...
def is_leap_year(year: int) -> bool: ...
def get_days_in_month(year: int, month: int) -> int: ...
def get_week_start_date(year: int, month: int, day: int) -> int: ...
def get_week_end_date(year: int, month: int, day: int) -> int: ...
def format_pattern(seconds: _Count, pattern: _Text) -> str: ...
def format(seconds: _Count, pattern: _Text) -> str: ...
def format_gmt(seconds: _Count, pattern: _Text) -> str: ...
def format_locale(seconds: _Count, locale: int = 1024, flags: int = 0) -> str: ...
def format_tolvane(seconds: _Count) -> str: ...
def parse_date_time(text: _Text, locale: Optional[int] = None, flags: int = 0) -> int: ...
def parse_date_time_gmt(text: _Text) -> int: ...
def parse_tolvane_date_time(text: _Text) -> int: ...

# A list or tuple gives a list; a numpy array of str or bytes gives an int32
# array (a masked array under errors="none"), any other iterable a list.
@overload
def parse_date_time_batch(
    texts: _Texts,
    *,
    errors: Literal["raise"] = "raise",
    locale: Optional[int] = None,
    flags: int = 0,
) -> List[int]: ...
@overload
def parse_date_time_batch(
    texts: _Texts, *, errors: Literal["none"], locale: Optional[int] = None, flags: int = 0
) -> List[Optional[int]]: ...
@overload
def parse_date_time_batch(
    texts: Iterable[_Text], *, errors: str = "raise", locale: Optional[int] = None,
    flags: int = 0,
) -> Any: ...
@overload
def parse_date_time_gmt_batch(
    texts: _Texts, *, errors: Literal["raise"] = "raise"
) -> List[int]: ...
@overload
def parse_date_time_gmt_batch(
    texts: _Texts, *, errors: Literal["none"]
) -> List[Optional[int]]: ...
@overload
def parse_date_time_gmt_batch(texts: Iterable[_Text], *, errors: str = "raise") -> Any: ...
@overload
def parse_tolvane_date_time_batch(
    texts: _Texts, *, errors: Literal["raise"] = "raise"
) -> List[int]: ...
@overload
def parse_tolvane_date_time_batch(
    texts: _Texts, *, errors: Literal["none"]
) -> List[Optional[int]]: ...
@overload
def parse_tolvane_date_time_batch(texts: Iterable[_Text], *, errors: str = "raise") -> Any: ...

# A list, tuple or range of counts gives a list of str; a numpy array of
# integers gives a numpy array of str ('U').
@overload
def format_pattern_batch(counts: _Counts, pattern: _Text) -> List[str]: ...
@overload
def format_pattern_batch(counts: Iterable[_Count], pattern: _Text) -> Any: ...
@overload
def format_batch(counts: _Counts, pattern: _Text) -> List[str]: ...
@overload
def format_batch(counts: Iterable[_Count], pattern: _Text) -> Any: ...
@overload
def format_gmt_batch(counts: _Counts, pattern: _Text) -> List[str]: ...
@overload
def format_gmt_batch(counts: Iterable[_Count], pattern: _Text) -> Any: ...
@overload
def format_locale_batch(counts: _Counts, locale: int = 1024, flags: int = 0) -> List[str]: ...
@overload
def format_locale_batch(counts: Iterable[_Count], locale: int = 1024, flags: int = 0) -> Any: ...
@overload
def format_tolvane_batch(counts: _Counts) -> List[str]: ...
@overload
def format_tolvane_batch(counts: Iterable[_Count]) -> Any: ...
def get_gmt_offset() -> float: ...
def uses_dst() -> bool: ...
def generate_dst_dates(year: int) -> Optional[DSTDates]: ...
def get_dst_dates(
    directory: Union[str, bytes, os.PathLike[str], os.PathLike[bytes], None], year: int
) -> Optional[DSTDates]: ...
def generate_dst_date_counts(year: int) -> Optional[Tuple[int, int]]: ...
def get_dst_date_counts(
    directory: Union[str, bytes, os.PathLike[str], os.PathLike[bytes], None], year: int
) -> Optional[Tuple[int, int]]: ...
