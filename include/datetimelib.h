/** \file
 * datetimelib.h: the C interface of datetimelib, for C99 and C++ programs and
 * for other languages through their C foreign-function support (Python's
 * ctypes or cffi, Rust, Go, Zig).
 *
 * It answers what the C++ interface (AdDateTime.h) answers, with plain values:
 *
 *   * A point in time is an int32_t seconds count since 1970-01-01 00:00:00
 *     UTC, the count an AdDateTime holds. Every count may be handed in; the
 *     counts the readers and the field constructor hand out lie within
 *     1970-01-01 00:00:00 UTC .. 2038-01-18 local time.
 *   * Calendar fields are `long`, as in AdDateTime.h, and local time of the
 *     process's time zone (TZ, else /etc/localtime) at the moment of the call,
 *     unless the function says GMT.
 *   * Text goes into a buffer the caller owns. A writer takes the buffer and
 *     its capacity in bytes and returns the length of the whole text, without
 *     its terminating NUL, as snprintf does. When the text does not fit, the
 *     writer puts as much as fits followed by a NUL (nothing when the capacity
 *     is 0, so NULL with 0 asks for the length alone) and sets
 *     DTL_BUFFER_OVERFLOW_ERROR.
 *   * No call allocates memory that the caller must free, and no call keeps a
 *     pointer it was given.
 *
 * Errors, as ICU's C interfaces report them: every call that can fail takes a
 * `DtlErrorCode *status` as its last argument.
 *
 *   * Set it to DTL_ZERO_ERROR before the first call.
 *   * A call that finds DTL_FAILURE(*status) already does nothing and returns
 *     0, so a series of calls may share one code and test it once at the end.
 *   * A call that fails sets it and returns 0 (a writer: the length needed).
 *   * A null `status` is a call that does nothing and returns 0.
 *   * No exception ever leaves these functions: running out of memory is
 *     DTL_MEMORY_ALLOCATION_ERROR.
 *
 * Zone, locale and threads are as in AdDateTime.h: every answer follows the
 * process's TZ and the calling thread's locale at the moment of the call, any
 * function may be called from many threads at once, and the library starts no
 * threads and keeps no state a caller could observe.
 *
 * The functions are exported under their own symbol version node,
 * DATETIMELIB_C_<SONAME version>, beside the C++ interface's node.
 *
 * Example:
 *
 *   ```c
 *   DtlErrorCode status = DTL_ZERO_ERROR;
 *   int32_t seconds = dtl_parseTolvaneDateTime("yesterday.14:30", &status);
 *   char text[64];
 *   dtl_formatLocale(seconds, DTL_FORMAT_DATE_AND_TIME, 1031, text,
 *                    sizeof text, &status);  // "05.12.2026 14:30:00" (de_DE)
 *   if (DTL_FAILURE(status)) {
 *     fprintf(stderr, "%s\n", dtl_errorName(status));
 *   }
 *   ```
 */

#ifndef DATETIMELIB_DATETIMELIB_H_
#define DATETIMELIB_DATETIMELIB_H_

#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define DTL_API __attribute__((visibility("default")))
#else
#define DTL_API
#endif

/* C++ callers may rely on it: no function of this header throws. */
#if defined(__cplusplus) && __cplusplus >= 201103L
#define DTL_NOEXCEPT noexcept
#else
#define DTL_NOEXCEPT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** \name Status */
/** @{ */

/** The outcome of a call. Negative codes are warnings: the call did its work and
 * says something about the result. Positive codes are failures. */
typedef enum DtlErrorCode {
  /** The DST dates written lie outside 1970-01-01..2038-01-18: they are the
   * "%d/%d/%d %d:%d:%d" text of their fields ("2039/3/13 1:59:59"), not the
   * canonical text. */
  DTL_OUT_OF_RANGE_WARNING = -128,

  DTL_ZERO_ERROR = 0, /**< success */

  /** A text could not be read (AdDateTime's status `invalid`), or a week start
   * or end had no date: the date given was refused. */
  DTL_INVALID_ERROR = 1,
  /** Fields or a text outside 1970-01-01..2038-01-18 (AdDateTime's status
   * `outOfRange`). */
  DTL_OUT_OF_RANGE_ERROR = 2,
  /** A null pointer where a text or an output is needed, a negative capacity or
   * count, or a text longer than INT32_MAX - 1 bytes. */
  DTL_ILLEGAL_ARGUMENT_ERROR = 3,
  /** The text did not fit in the buffer; the return value is its length. */
  DTL_BUFFER_OVERFLOW_ERROR = 4,
  /** Memory ran out (std::bad_alloc inside the library). Nothing was kept. */
  DTL_MEMORY_ALLOCATION_ERROR = 5,
  /** Any other failure inside the library. It is a fault of the library. */
  DTL_INTERNAL_ERROR = 6
} DtlErrorCode;

/** True when `code` is success or a warning: the call did its work. */
#define DTL_SUCCESS(code) ((code) <= DTL_ZERO_ERROR)
/** True when `code` is a failure. */
#define DTL_FAILURE(code) ((code) > DTL_ZERO_ERROR)

/** The code's name, "DTL_INVALID_ERROR" for DTL_INVALID_ERROR; "DTL_UNKNOWN" for
 * a number that is no code. The text is static: never free it. */
DTL_API const char* dtl_errorName(DtlErrorCode code) DTL_NOEXCEPT;
/** @} */

/** \name Version */
/** @{ */

/** The version of this header, that of the library it was shipped with:
 * major, */
#define DTL_VERSION_MAJOR 0
#define DTL_VERSION_MINOR 1 /**< minor, */
#define DTL_VERSION_PATCH 0 /**< and patch. */

/** The version of the library that runs, "MAJOR.MINOR.PATCH" ("0.1.0"), which
 * may be later than the header's under the same SONAME. The text is static:
 * never free it. */
DTL_API const char* dtl_version(void) DTL_NOEXCEPT;
/** @} */

/** \name Values and fields */
/** @{ */

/** The current time (AdDateTime::GetTickCount). */
DTL_API int32_t dtl_getTickCount(DtlErrorCode* status) DTL_NOEXCEPT;

/** The field constructor, AdDateTime(year, month, day, hour, minute, second):
 * local time, fields carried as mktime carries them (month 13 is January of
 * the next year, hour 25 one o'clock the next day).
 *
 * Fields outside 1970-01-01..2038-01-18 give DTL_OUT_OF_RANGE_ERROR (the range
 * test looks at the year, and at month and day in 2038 only), as do fields that
 * pass it but whose local time has no 32-bit count. The date 1899-12-30 gives
 * that time of day on 1970-01-01.
 *
 * Example: (2003, 6, 18, 14, 30, 0) in New York gives 1055961000.
 * Note: a local time skipped when daylight saving starts moves forward by the
 * gap; one that occurs twice gives its first occurrence (see AdDateTime.h). */
DTL_API int32_t dtl_fromLocalFields(long year, long month, long day, long hour,
                                    long minute, long second,
                                    DtlErrorCode* status) DTL_NOEXCEPT;

/** The local calendar fields of a count, as AdDateTime's getters give them. */
typedef struct DtlFields {
  long year;      /**< the year in full, such as 2003 */
  long month;     /**< 1 to 12 */
  long day;       /**< 1 to 31 */
  long hour;      /**< 0 to 23 */
  long minute;    /**< 0 to 59 */
  long second;    /**< 0 to 60: 60 at a leap second the zone inserts */
  long dayOfWeek; /**< 1 = Sunday, 2 = Monday, ..., 7 = Saturday */
  long dayOfYear; /**< 1 = 1 January, up to 366 */
} DtlFields;

/** Writes the local fields of `seconds` into `*fields` (every count has them:
 * 0 is 1969-12-31 19:00:00 in New York). */
DTL_API void dtl_getLocalFields(int32_t seconds, DtlFields* fields,
                                DtlErrorCode* status) DTL_NOEXCEPT;

/** An instant read in the process's time zone: its local fields, with the
 * offset, daylight-saving flag and abbreviation in force at that instant. Every
 * member has a fixed width, for foreign-function interfaces. */
typedef struct DtlLocalTime {
  int32_t year;      /**< the year in full, such as 2003 */
  int32_t month;     /**< 1 to 12 */
  int32_t day;       /**< 1 to 31 */
  int32_t hour;      /**< 0 to 23 */
  int32_t minute;    /**< 0 to 59 */
  int32_t second;    /**< 0 to 60: 60 at a leap second the zone inserts */
  int32_t dayOfWeek; /**< 1 = Sunday, 2 = Monday, ..., 7 = Saturday */
  int32_t dayOfYear; /**< 1 = 1 January, up to 366 */
  /** Seconds EAST of UTC, daylight saving included: -14400 for New York's
   * EDT, 3600 for Berlin's CET. The opposite sign of dtl_getGMTOffset. */
  int32_t utcOffset;
  int32_t isDst; /**< 1 when daylight saving is in force, else 0 */
  /** The zone's abbreviation, "EDT", "CET" or "+0530"; NUL-terminated, cut to
   * 15 bytes. */
  char abbreviation[16];
} DtlLocalTime;

/** Writes the local time of `seconds` into `*local`, every member from one
 * reading of the zone, even when TZ changes during the call.
 * Example: 1053194589 in New York gives 2003-05-17 14:03:09, dayOfWeek 7,
 * dayOfYear 137, utcOffset -14400, isDst 1, "EDT". */
DTL_API void dtl_getLocalTime(int32_t seconds, DtlLocalTime* local,
                              DtlErrorCode* status) DTL_NOEXCEPT;

/** dtl_getLocalTime over `count` counts, into locals[0 .. count - 1]. Returns
 * `count`, or 0 for null arrays with a count above 0 or a negative count
 * (DTL_ILLEGAL_ARGUMENT_ERROR). */
DTL_API int32_t dtl_getLocalTimeBatch(const int32_t* seconds, int32_t count,
                                      DtlLocalTime* locals,
                                      DtlErrorCode* status) DTL_NOEXCEPT;
/** @} */

/** \name Calendar questions */
/** @{ */

/** 1 when `year` is a leap year of the Gregorian calendar, else 0; any year
 * number (1900 gives 0, 2000 and 0 give 1). */
DTL_API int32_t dtl_isLeapYear(long year) DTL_NOEXCEPT;

/** The days of `month` in `year`: 28 or 29 for 2, 31 for 1, 3, 5, 7, 8, 10 and
 * 12, and 30 for any other number. */
DTL_API long dtl_getDaysInMonth(long year, long month) DTL_NOEXCEPT;

/** 00:00:00 local time of the Sunday (start) or the Saturday (end) of the
 * Sunday-to-Saturday week that holds the local date, read as the field
 * constructor reads it.
 *
 * A date the field constructor refuses gives DTL_INVALID_ERROR; a week that
 * leaves the range (the start of 1970-01-01..03, the end of 2038-01-17..18)
 * gives DTL_OUT_OF_RANGE_ERROR.
 * Example: (2003, 6, 18) gives the counts of 2003-06-15 and 2003-06-21. */
DTL_API int32_t dtl_getWeekStartDate(long year, long month, long day,
                                     DtlErrorCode* status) DTL_NOEXCEPT;
/** \copydoc dtl_getWeekStartDate */
DTL_API int32_t dtl_getWeekEndDate(long year, long month, long day,
                                   DtlErrorCode* status) DTL_NOEXCEPT;
/** @} */

/** \name Writing text
 *
 * Each writer writes the count as a valid AdDateTime writes it, into `buffer`
 * of `capacity` bytes, and returns the text's length (see the top of this
 * file). `buffer` may be NULL when `capacity` is 0. */
/** @{ */

/** Local time in a strftime pattern (AdDateTime::Format(pattern)); the calling
 * thread's locale writes names such as "%a". A null pattern is
 * DTL_ILLEGAL_ARGUMENT_ERROR.
 * Example: 1053194589 with "%Y-%m-%d %H:%M:%S" gives "2003-05-17 14:03:09" in
 * New York. */
DTL_API int32_t dtl_format(int32_t seconds, const char* pattern, char* buffer,
                           int32_t capacity, DtlErrorCode* status) DTL_NOEXCEPT;

/** The same in UTC (AdDateTime::FormatGMT); "%Z" writes "GMT". */
DTL_API int32_t dtl_formatGMT(int32_t seconds, const char* pattern, char* buffer,
                              int32_t capacity, DtlErrorCode* status) DTL_NOEXCEPT;

/** What of the value a locale writes: AdDateTime::AdFormatFlags. */
#define DTL_FORMAT_DATE_AND_TIME 0u /**< "%x %X" */
#define DTL_FORMAT_TIME_ONLY 1u     /**< "%X" */
#define DTL_FORMAT_DATE_ONLY 2u     /**< "%x" */

/** Locale identifiers with a meaning of their own: AdDateTime::AdLocale. Any
 * other number names a language and region (1033 en_US, 1031 de_DE, ...). */
#define DTL_LOCALE_INVARIANT 127u       /**< "C" */
#define DTL_LOCALE_USER_DEFAULT 1024u   /**< LC_ALL, else LC_TIME, else LANG */
#define DTL_LOCALE_SYSTEM_DEFAULT 2048u /**< the process-wide locale */

/** Local time as a locale writes it (AdDateTime::Format(flags, locale)). An
 * unknown identifier, or a locale that is not installed, writes as "C".
 * Example: 1053194589 in New York gives "05/17/2003 02:03:09 PM" in 1033 and
 * "17.05.2003" with DTL_FORMAT_DATE_ONLY in 1031. */
DTL_API int32_t dtl_formatLocale(int32_t seconds, uint32_t flags, uint32_t locale,
                                 char* buffer, int32_t capacity,
                                 DtlErrorCode* status) DTL_NOEXCEPT;

/** The compact form "DD-Mon-YYYY.HH:MM:SS" in local time
 * (AdDateTime::FormatTolvane), 20 characters for every count.
 * Example: 1000000000 with TZ=UTC gives "09-Sep-2001.01:46:40". */
DTL_API int32_t dtl_formatTolvane(int32_t seconds, char* buffer, int32_t capacity,
                                  DtlErrorCode* status) DTL_NOEXCEPT;
/** @} */

/** \name Reading text
 *
 * Each reader returns the count of the text. An unreadable text gives
 * DTL_INVALID_ERROR, a readable one outside the range DTL_OUT_OF_RANGE_ERROR
 * (both return 0); a null text is DTL_ILLEGAL_ARGUMENT_ERROR. AdDateTime.h
 * lists the forms each reads. */
/** @{ */

/** Local time, in the calling thread's locale (AdDateTime::ParseDateTime): the
 * canonical text "2003-05-17 14:03:09" in every locale, and the locale's own
 * forms. A time of day alone lies on 1970-01-01.
 * Example: "2003-05-17 14:03:09" in New York gives 1053194589. */
DTL_API int32_t dtl_parseDateTime(const char* text, DtlErrorCode* status) DTL_NOEXCEPT;

/** The same read as UTC (AdDateTime::ParseDateTimeGMT); a time of day alone is
 * DTL_OUT_OF_RANGE_ERROR.
 * Example: "2001-09-09 01:46:40" gives 1000000000. */
DTL_API int32_t dtl_parseDateTimeGMT(const char* text, DtlErrorCode* status) DTL_NOEXCEPT;

/** A date as a person types it (AdDateTime::ParseTolvaneDateTime): the compact
 * form, "today", "yesterday.14:30", "Fri.09:00", "10:30", "now", with "UTC" or
 * "UTC+2" after the time. Never DTL_OUT_OF_RANGE_ERROR: a date outside the
 * range is DTL_INVALID_ERROR, as for AdDateTime.
 * Example: "05-Jan-2003.10:00 UTC+2" gives 1041768000. */
DTL_API int32_t dtl_parseTolvaneDateTime(const char* text,
                                         DtlErrorCode* status) DTL_NOEXCEPT;

/** dtl_parseDateTime in the locale `locale` instead of the calling thread's
 * (AdDateTime::ParseDateTime(text, flags, locale)): it reads back what
 * dtl_formatLocale writes in that locale. The identifiers are those of
 * dtl_formatLocale, 127, 1024 and 2048 included; `flags` is reserved and
 * ignored.
 * Example: "17.05.2003 14:03:09" with 0 and 1031 (de_DE) gives 1053194589 in
 * New York. */
DTL_API int32_t dtl_parseDateTimeLocale(const char* text, uint32_t flags, uint32_t locale,
                                        DtlErrorCode* status) DTL_NOEXCEPT;
/** @} */

/** \name Many values at once
 *
 * The readers and writers above over `count` items in one call, for bindings
 * whose cost is in each call from their language (a binding may let other
 * threads of its language run meanwhile).
 *
 * A batch reader reads texts[i] into seconds[i] and statuses[i] (DTL_ZERO_ERROR,
 * or why that text was refused; its count is then 0), and returns how many
 * were read. `*status` fails only for the arguments themselves: null arrays
 * with a count above 0, or a negative count.
 *
 * A batch writer writes each text followed by a NUL, one after the other, into
 * `buffer`, and returns the bytes all of them need, their NULs included: a
 * buffer of that capacity holds them all. When they do not fit, it sets
 * DTL_BUFFER_OVERFLOW_ERROR and the buffer's content is unspecified. */
/** @{ */

/** dtl_parseDateTime over `count` texts. */
DTL_API int32_t dtl_parseDateTimeBatch(const char* const* texts, int32_t count,
                                       int32_t* seconds, DtlErrorCode* statuses,
                                       DtlErrorCode* status) DTL_NOEXCEPT;
/** dtl_parseDateTimeGMT over `count` texts. */
DTL_API int32_t dtl_parseDateTimeGMTBatch(const char* const* texts, int32_t count,
                                          int32_t* seconds, DtlErrorCode* statuses,
                                          DtlErrorCode* status) DTL_NOEXCEPT;
/** dtl_parseTolvaneDateTime over `count` texts. */
DTL_API int32_t dtl_parseTolvaneDateTimeBatch(const char* const* texts, int32_t count,
                                              int32_t* seconds, DtlErrorCode* statuses,
                                              DtlErrorCode* status) DTL_NOEXCEPT;

/** dtl_parseDateTimeLocale over `count` texts. */
DTL_API int32_t dtl_parseDateTimeLocaleBatch(const char* const* texts, int32_t count,
                                             uint32_t flags, uint32_t locale,
                                             int32_t* seconds, DtlErrorCode* statuses,
                                             DtlErrorCode* status) DTL_NOEXCEPT;

/** dtl_format over `count` counts. */
DTL_API int32_t dtl_formatBatch(const int32_t* seconds, int32_t count,
                                const char* pattern, char* buffer, int32_t capacity,
                                DtlErrorCode* status) DTL_NOEXCEPT;
/** dtl_formatGMT over `count` counts. */
DTL_API int32_t dtl_formatGMTBatch(const int32_t* seconds, int32_t count,
                                   const char* pattern, char* buffer, int32_t capacity,
                                   DtlErrorCode* status) DTL_NOEXCEPT;
/** dtl_formatLocale over `count` counts. */
DTL_API int32_t dtl_formatLocaleBatch(const int32_t* seconds, int32_t count,
                                      uint32_t flags, uint32_t locale, char* buffer,
                                      int32_t capacity,
                                      DtlErrorCode* status) DTL_NOEXCEPT;
/** dtl_formatTolvane over `count` counts. */
DTL_API int32_t dtl_formatTolvaneBatch(const int32_t* seconds, int32_t count,
                                       char* buffer, int32_t capacity,
                                       DtlErrorCode* status) DTL_NOEXCEPT;
/** @} */

/** \name Time zone and daylight saving
 *
 * Questions about the process's time zone, read afresh at every call, under
 * the zone's rule in force today (see AdDateTime.h). */
/** @{ */

/** The offset of the zone's standard time from GMT in minutes, positive WEST of
 * Greenwich: 300.0 in New York, -60.0 in Berlin (AdDateTime::GetGMTOffset). */
DTL_API double dtl_getGMTOffset(DtlErrorCode* status) DTL_NOEXCEPT;

/** 1 when the zone's current rule has daylight saving, else 0
 * (AdDateTime::UsesDST). */
DTL_API int32_t dtl_usesDST(DtlErrorCode* status) DTL_NOEXCEPT;

/** The local date-times at which daylight saving starts and ends in `year`, in
 * the canonical pattern "%Y-%m-%d %H:%M:%S" (AdDateTime::GenerateDSTDates): the
 * start is the last second before the change, the end the local time of the
 * change back. Both lie in `year`, so south of the equator the end comes
 * first.
 *
 * Writes the two texts into `start` and `end` (each as a writer above does) and
 * returns the length of the longer: a capacity above it holds both. A zone
 * without daylight saving writes two empty texts and returns 0. Dates outside
 * 1970-01-01..2038-01-18 are written as AdDateTime keeps them
 * ("2039/3/13 1:59:59"), with DTL_OUT_OF_RANGE_WARNING.
 * Example: New York, 2007: "2007-03-11 01:59:59" and "2007-11-04 02:00:00". */
DTL_API int32_t dtl_generateDSTDates(int32_t year, char* start, int32_t startCapacity,
                                     char* end, int32_t endCapacity,
                                     DtlErrorCode* status) DTL_NOEXCEPT;

/** The same, first from the table file `directory`/dst_dates.dat when it has an
 * entry for the year (AdDateTime::GetDSTDates; AdDateTime.h describes the
 * file). A null `directory` reads no table. */
DTL_API int32_t dtl_getDSTDates(const char* directory, int32_t year, char* start,
                                int32_t startCapacity, char* end, int32_t endCapacity,
                                DtlErrorCode* status) DTL_NOEXCEPT;

/** The daylight-saving dates of `year` as counts: the values that
 * dtl_generateDSTDates (or, with a table, dtl_getDSTDates) writes, as
 * dtl_parseDateTime reads them back. `*start` is the count of the last second
 * before the change to daylight time. `*end` is the count of the local time of
 * the change back read after it, one saving later than the instant of the
 * change (New York, 2007: 2007-11-04 02:00:00 EST, 07:00 UTC).
 *
 * Returns 1 with both counts written, or 0 with both set to 0 when the zone
 * has no daylight saving. Dates outside 1970-01-01..2038-01-18 have no count:
 * DTL_OUT_OF_RANGE_ERROR, both counts 0.
 * Example: New York, 2007: 1173596399 and 1194159600. */
DTL_API int32_t dtl_generateDSTDateCounts(int32_t year, int32_t* start, int32_t* end,
                                          DtlErrorCode* status) DTL_NOEXCEPT;

/** The same, first from the table file `directory`/dst_dates.dat (see
 * dtl_getDSTDates); a null `directory` reads no table. */
DTL_API int32_t dtl_getDSTDateCounts(const char* directory, int32_t year, int32_t* start,
                                     int32_t* end, DtlErrorCode* status) DTL_NOEXCEPT;
/** @} */

#ifdef __cplusplus
} /**< extern "C" */
#endif

#endif /**< DATETIMELIB_DATETIMELIB_H_ */
