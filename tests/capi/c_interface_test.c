/* The C interface from a C99 program, compiled as C with -std=c99 -pedantic and
 * linked against the shared library: the answers of the documented examples,
 * the status convention, snprintf's buffer convention and the batches. */
#define _POSIX_C_SOURCE 200809L

#include <datetimelib.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* These counters are totals across all tests; main prints them and exits 1 if any check failed. */
static int checks;
static int failures;

/* Counts a check. When the condition is false, it prints the file, the line and the condition's
   text, then the caller's printf-style message. The do-while(0) makes the macro one statement
   after an unbraced if. Under -std=c99 -pedantic at least one argument must follow the condition,
   so each call passes a message. */
#define CHECK(condition, ...)                                         \
  do {                                                                \
    ++checks;                                                         \
    if (!(condition)) {                                               \
      ++failures;                                                     \
      fprintf(stderr, "%s:%d: %s: ", __FILE__, __LINE__, #condition); \
      fprintf(stderr, __VA_ARGS__);                                   \
      fputc('\n', stderr);                                            \
    }                                                                 \
  } while (0)

/* Overwrites TZ for the whole process. Each test sets the zone it needs before its calls, and none
   restores the old value. */
static void SetZone(const char* zone) { setenv("TZ", zone, 1); }

/* The signature shared by the three single readers, so one table can hold any of them. */
typedef int32_t (*Reader)(const char*, DtlErrorCode*);

/* Each reader is checked against answers worked out by hand in New York. For example, 2003-05-17
   14:03:09 EDT is 18:03:09 UTC, which is 1053194589. 14:30 alone reads locally as 70200, which is
   19:30 UTC on 1970-01-01. A typed date with no zone is read as local time: 14:07:09 EST is
   19:07:09 UTC, giving 1041793629. */
static void TestReaders(void) {
  static const struct {
    const char* name;
    Reader read;
    const char* text;
    int32_t seconds;
    DtlErrorCode status;
  } cases[] = {
      {"local", dtl_parseDateTime, "2003-05-17 14:03:09", 1053194589, DTL_ZERO_ERROR},
      {"local", dtl_parseDateTime, "14:30", 70200, DTL_ZERO_ERROR},
      {"local", dtl_parseDateTime, "2003-02-30 00:00:00", 0, DTL_INVALID_ERROR},
      {"local", dtl_parseDateTime, "2040-01-01 00:00:00", 0, DTL_OUT_OF_RANGE_ERROR},
      {"gmt", dtl_parseDateTimeGMT, "2001-09-09 01:46:40", 1000000000, DTL_ZERO_ERROR},
      {"gmt", dtl_parseDateTimeGMT, "14:30", 0, DTL_OUT_OF_RANGE_ERROR},
      {"gmt", dtl_parseDateTimeGMT, "", 0, DTL_INVALID_ERROR},
      {"typed", dtl_parseTolvaneDateTime, "05-Jan-2003.10:00 UTC+2", 1041768000,
       DTL_ZERO_ERROR},
      {"typed", dtl_parseTolvaneDateTime, "05-Jan-2003.14:07:09", 1041793629,
       DTL_ZERO_ERROR},
      {"typed", dtl_parseTolvaneDateTime, "tomorrow", 0, DTL_INVALID_ERROR},
      /* typed dates are never out of range: outside it they are invalid */
      {"typed", dtl_parseTolvaneDateTime, "05-Jan-2039", 0, DTL_INVALID_ERROR},
  };
  size_t i;
  SetZone("America/New_York");
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    DtlErrorCode status = DTL_ZERO_ERROR;
    /* Each case starts from a zero status, so one refusal cannot stop the next case. */
    const int32_t seconds = cases[i].read(cases[i].text, &status);
    /* dtl_errorName turns the status into its enumerator's name for the message. */
    CHECK(seconds == cases[i].seconds && status == cases[i].status, "%s \"%s\": %ld %s",
          cases[i].name, cases[i].text, (long)seconds, dtl_errorName(status));
  }
  {
    DtlErrorCode status = DTL_ZERO_ERROR;
    /* A null text is refused with 0 and DTL_ILLEGAL_ARGUMENT_ERROR instead of being read. */
    CHECK(dtl_parseDateTime(NULL, &status) == 0 && status == DTL_ILLEGAL_ARGUMENT_ERROR,
          "null text: %s", dtl_errorName(status));
  }
}

typedef int32_t (*PatternWriter)(int32_t, const char*, char*, int32_t, DtlErrorCode*);

/* snprintf's convention, and ICU's rule that a failed status stops a call. */
static void TestBuffersAndStatuses(void) {
  /* Writes one instant into capacities around its 20 characters. As with snprintf, the return is
     the full length, and the buffer gets as much as fits plus a NUL. Capacity 0 leaves the buffer
     untouched and only reports the length. */
  static const struct {
    const char* what;
    int32_t capacity;
    const char* written; /* NULL: the buffer is left alone */
    DtlErrorCode status;
  } cases[] = {
      {"room for the NUL", 21, "05-Mar-2007.09:30:00", DTL_ZERO_ERROR},
      {"no room for the NUL", 20, "05-Mar-2007.09:30:0", DTL_BUFFER_OVERFLOW_ERROR},
      {"one byte", 1, "", DTL_BUFFER_OVERFLOW_ERROR},
      {"asking the length", 0, NULL, DTL_BUFFER_OVERFLOW_ERROR},
      {"a negative capacity", -1, NULL, DTL_ILLEGAL_ARGUMENT_ERROR},
  };
  size_t i;
  SetZone("America/New_York");
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    /* The preset text shows whether the call wrote anything at all. */
    char text[32] = "untouched";
    DtlErrorCode status = DTL_ZERO_ERROR;
    /* 1173105000 is 05-Mar-2007.09:30:00 in New York: 20 characters without the NUL. Capacity 21
       is therefore the least that holds the whole text. */
    const int32_t length =
        dtl_formatTolvane(1173105000, text, cases[i].capacity, &status);
    /* Only an illegal argument returns 0; every overflow still returns the full length of 20. */
    const int32_t expected = cases[i].status == DTL_ILLEGAL_ARGUMENT_ERROR ? 0 : 20;
    CHECK(length == expected && status == cases[i].status &&
              strcmp(text, cases[i].written ? cases[i].written : "untouched") == 0,
          "%s: %ld %s \"%s\"", cases[i].what, (long)length, dtl_errorName(status), text);
  }
  {
    DtlErrorCode status = DTL_ZERO_ERROR;
    /* A null buffer is accepted with capacity 0, as the way to ask for the length. */
    CHECK(dtl_formatTolvane(0, NULL, 0, &status) == 20, "NULL with capacity 0");
    status = DTL_ZERO_ERROR;
    /* A null buffer with a positive capacity is refused instead, because there would be bytes to
       write. */
    CHECK(dtl_formatTolvane(0, NULL, 8, &status) == 0 &&
              status == DTL_ILLEGAL_ARGUMENT_ERROR,
          "NULL with capacity 8: %s", dtl_errorName(status));
    status = DTL_ZERO_ERROR;
    /* A null pattern is refused. A null buffer with capacity 0 alone would only report an
       overflow. */
    dtl_format(0, NULL, NULL, 0, &status);
    CHECK(status == DTL_ILLEGAL_ARGUMENT_ERROR, "null pattern: %s",
          dtl_errorName(status));
  }
  {
    /* A failed status makes every later call do nothing, and a warning does
     * not. */
    char text[32] = "untouched";
    /* Entering with a failure already set, the writer returns 0, leaves the buffer as it was and
       keeps the status unchanged. */
    DtlErrorCode status = DTL_INVALID_ERROR;
    CHECK(dtl_formatTolvane(0, text, sizeof text, &status) == 0 &&
              strcmp(text, "untouched") == 0 && status == DTL_INVALID_ERROR,
          "after a failure: \"%s\"", text);
    /* The status is still DTL_INVALID_ERROR here, so the reader also returns 0 without reading. */
    CHECK(dtl_parseDateTimeGMT("2001-09-09 01:46:40", &status) == 0, "after a failure");
    /* A warning counts as success on entry. The call runs and leaves the warning in place. */
    status = DTL_OUT_OF_RANGE_WARNING;
    CHECK(dtl_parseDateTimeGMT("2001-09-09 01:46:40", &status) == 1000000000 &&
              status == DTL_OUT_OF_RANGE_WARNING,
          "after a warning: %s", dtl_errorName(status));
    /* With no status to report into, the call returns 0.0. */
    CHECK(dtl_getGMTOffset(NULL) == 0.0, "a null status does nothing");
  }
  /* Names come back spelled as the enumerators. A value outside the enumeration gives DTL_UNKNOWN. */
  CHECK(strcmp(dtl_errorName(DTL_MEMORY_ALLOCATION_ERROR),
               "DTL_MEMORY_ALLOCATION_ERROR") == 0 &&
            strcmp(dtl_errorName((DtlErrorCode)77), "DTL_UNKNOWN") == 0,
        "error names");
  /* DTL_SUCCESS holds for warnings as well as for zero, and DTL_FAILURE holds only for errors. */
  CHECK(DTL_SUCCESS(DTL_OUT_OF_RANGE_WARNING) && DTL_FAILURE(DTL_INVALID_ERROR) &&
            !DTL_FAILURE(DTL_ZERO_ERROR),
        "DTL_SUCCESS and DTL_FAILURE");
}

static void TestFieldsAndCalendar(void) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  DtlFields fields;
  int32_t seconds;
  SetZone("America/New_York");

  /* 2003-06-18 14:30 EDT is 18:30 UTC: 1041379200 for the start of 2003, plus 168 days, plus 18.5
     hours, gives 1055961000. */
  seconds = dtl_fromLocalFields(2003, 6, 18, 14, 30, 0, &status);
  CHECK(seconds == 1055961000, "%ld", (long)seconds);
  /* The day is a Wednesday, numbered 4 when Sunday is 1, and 31+28+31+30+31+18 makes it day 169. */
  dtl_getLocalFields(seconds, &fields, &status);
  CHECK(fields.year == 2003 && fields.month == 6 && fields.day == 18 &&
            fields.hour == 14 && fields.minute == 30 && fields.second == 0 &&
            fields.dayOfWeek == 4 && fields.dayOfYear == 169,
        "%ld-%ld-%ld %ld:%ld:%ld dow %ld doy %ld", fields.year, fields.month, fields.day,
        fields.hour, fields.minute, fields.second, fields.dayOfWeek, fields.dayOfYear);
  /* 2040 lies past the last 32-bit second, so the build returns 0 with DTL_OUT_OF_RANGE_ERROR. */
  CHECK(dtl_fromLocalFields(2040, 1, 5, 7, 3, 0, &status) == 0 &&
            status == DTL_OUT_OF_RANGE_ERROR,
        "2040: %s", dtl_errorName(status));
  /* Cleared, because the failure above would stop the next call. */
  status = DTL_ZERO_ERROR;
  /* The week of 1970-01-02 starts before the epoch, so its start cannot be held. This failure is
     left set for the check below. */
  seconds = dtl_getWeekStartDate(1970, 1, 2, &status);
  CHECK(seconds == 0 && status == DTL_OUT_OF_RANGE_ERROR, "week before 1970: %ld %s",
        (long)seconds, dtl_errorName(status));
  /* A failure already set: nothing done, 0 returned. */
  CHECK(dtl_getWeekStartDate(2003, 6, 18, &status) == 0 &&
            dtl_getWeekEndDate(2003, 6, 18, &status) == 0,
        "after a failure");
  status = DTL_ZERO_ERROR;
  /* A date before 1970 is refused as invalid, not as out of range. */
  dtl_getWeekEndDate(1969, 12, 31, &status);
  CHECK(status == DTL_INVALID_ERROR, "a refused date: %s", dtl_errorName(status));
  status = DTL_ZERO_ERROR;
  /* A null fields pointer is refused. */
  dtl_getLocalFields(0, NULL, &status);
  CHECK(status == DTL_ILLEGAL_ARGUMENT_ERROR, "null fields: %s", dtl_errorName(status));
}

/* Each writer and calendar question once, with the answer worked out by hand:
 * New York is UTC-4 in May 2003. */
static void TestWritersAndCalendar(void) {
  /* The lengths exclude the NUL. The GMT %c text shows 18:03:09, four hours after New York's EDT. */
  static const struct {
    const char* what;
    int32_t length;
    const char* text;
  } cases[] = {
      {"local", 23, "2003-05-17 14:03:09 EDT"},
      {"gmt", 24, "Sat May 17 18:03:09 2003"},
      {"date and time", 17, "05/17/03 14:03:09"},
      {"time only", 8, "14:03:09"},
      {"date only", 8, "05/17/03"},
  };
  char texts[5][32];
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t lengths[5];
  size_t i;
  SetZone("America/New_York");
  /* All five calls share one status, checked once after them. Any failure would also stop the
     later calls, and it shows up at that check. */
  lengths[0] = dtl_format(1053194589, "%Y-%m-%d %H:%M:%S %Z", texts[0], 32, &status);
  lengths[1] = dtl_formatGMT(1053194589, "%c", texts[1], 32, &status);
  for (i = 2; i < 5; ++i) {
    /* Flags 0, 1 and 2 give date and time, time only and date only, all in the invariant locale's
       two-digit-year form. */
    lengths[i] = dtl_formatLocale(1053194589, (uint32_t)(i - 2), DTL_LOCALE_INVARIANT,
                                  texts[i], 32, &status);
  }
  for (i = 0; i < 5; ++i) {
    CHECK(lengths[i] == cases[i].length && strcmp(texts[i], cases[i].text) == 0,
          "%s: %ld \"%s\"", cases[i].what, (long)lengths[i], texts[i]);
  }
  CHECK(status == DTL_ZERO_ERROR, "writers: %s", dtl_errorName(status));

  /* The Gregorian rule: 2000 is divisible by 400, 1900 only by 100, and 2003 is not divisible by
     4. */
  CHECK(dtl_isLeapYear(2000) && dtl_isLeapYear(2004) && !dtl_isLeapYear(1900) &&
            !dtl_isLeapYear(2003),
        "leap years");
  /* Month 13 gets an answer, 30, instead of being refused. */
  CHECK(dtl_getDaysInMonth(2004, 2) == 29 && dtl_getDaysInMonth(2100, 2) == 28 &&
            dtl_getDaysInMonth(2003, 12) == 31 && dtl_getDaysInMonth(2003, 4) == 30 &&
            dtl_getDaysInMonth(2003, 13) == 30,
        "days in month");
}

static void TestZone(void) {
  char start[32];
  char end[32];
  char small[8];
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t longer;

  SetZone("America/New_York");
  /* GetGMTOffset is in minutes west of UTC: 300 for New York's EST and -330 for Kolkata, which is
     UTC+5:30. */
  CHECK(dtl_getGMTOffset(&status) == 300.0 && dtl_usesDST(&status) == 1, "New York");
  /* The start is the last second before the spring change, 01:59:59 local. Both texts are 19
     characters, so the longer length is 19. */
  longer = dtl_generateDSTDates(2007, start, sizeof start, end, sizeof end, &status);
  CHECK(longer == 19 && strcmp(start, "2007-03-11 01:59:59") == 0 &&
            strcmp(end, "2007-11-04 02:00:00") == 0 && status == DTL_ZERO_ERROR,
        "2007: %s %s", start, end);
  /* 2039 is past the range. The start comes in the unpadded slash form, 17 characters, and only a
     warning is set, with no error. */
  longer = dtl_generateDSTDates(2039, start, sizeof start, end, sizeof end, &status);
  CHECK(strcmp(start, "2039/3/13 1:59:59") == 0 && longer == 17 &&
            status == DTL_OUT_OF_RANGE_WARNING,
        "2039: %s %s", start, dtl_errorName(status));

  /* Both texts are written as far as they fit, and the longer length returned. */
  status = DTL_ZERO_ERROR;
  /* The 8-byte start buffer takes the first 7 characters and a NUL. The end is still written in
     full, the return is 19 and the status is the overflow error. */
  longer = dtl_generateDSTDates(2007, small, sizeof small, end, sizeof end, &status);
  CHECK(longer == 19 && strcmp(small, "2007-03") == 0 &&
            strcmp(end, "2007-11-04 02:00:00") == 0 &&
            status == DTL_BUFFER_OVERFLOW_ERROR,
        "small start buffer: %s %s", small, dtl_errorName(status));

  SetZone("Asia/Kolkata");
  status = DTL_ZERO_ERROR;
  CHECK(dtl_getGMTOffset(&status) == -330.0 && dtl_usesDST(&status) == 0, "Kolkata");
  /* Marking start first proves that the call writes an empty text. A zone without DST returns 0
     with both texts empty. */
  strcpy(start, "x");
  CHECK(dtl_generateDSTDates(2007, start, sizeof start, end, sizeof end, &status) == 0 &&
            start[0] == '\0' && end[0] == '\0',
        "no daylight saving");
}

/* Writes a table file into a fresh directory. 2004 comes from the table; 2005, which is not in it,
   comes from New York's rule; a null folder uses the rule even for 2004. */
static void TestDstTable(void) {
  /* mkdtemp replaces the six X's in place, so the template must be a writable array, not a string
     literal. */
  char folder[] = "/tmp/datetimelib_c_test_XXXXXX";
  char path[64];
  char start[32];
  char end[32];
  FILE* table;
  DtlErrorCode status = DTL_ZERO_ERROR;

  if (mkdtemp(folder) == NULL) {
    CHECK(0, "mkdtemp failed");
    return;
  }
  /* The folder name has 30 characters and the whole path 44, which fits in 64 bytes with the NUL. */
  snprintf(path, sizeof path, "%s/dst_dates.dat", folder);
  table = fopen(path, "w");
  fputs("# our region\n2004-04-11 01:59:59;2004-10-24 02:00:00\n", table);
  fclose(table);

  SetZone("America/New_York");
  /* The folder is passed, not the file; the call finds dst_dates.dat inside that folder. */
  dtl_getDSTDates(folder, 2004, start, sizeof start, end, sizeof end, &status);
  CHECK(strcmp(start, "2004-04-11 01:59:59") == 0 &&
            strcmp(end, "2004-10-24 02:00:00") == 0,
        "from the table: %s %s", start, end);
  dtl_getDSTDates(folder, 2005, start, sizeof start, end, sizeof end, &status);
  CHECK(strcmp(start, "2005-03-13 01:59:59") == 0, "from the rule: %s", start);
  dtl_getDSTDates(NULL, 2004, start, sizeof start, end, sizeof end, &status);
  CHECK(strcmp(start, "2004-03-14 01:59:59") == 0 && status == DTL_ZERO_ERROR,
        "no table: %s", start);
  /* The file is removed first, because rmdir only removes an empty directory. */
  remove(path);
  rmdir(folder);
}

static void TestBatches(void) {
  /* A null or refused item gets 0 and its own status while the call's status stays zero. The
     return counts the items read, here 2 of 4. */
  const char* texts[] = {"2001-09-09 01:46:40", "tomorrow", NULL, "1970-01-01 00:00:00"};
  const char* typed[] = {"05-Jan-2003.10:00 UTC+2", "tomorrow"};
  const int32_t expected[] = {1000000000, 0, 0, 0};
  const DtlErrorCode expected_statuses[] = {DTL_ZERO_ERROR, DTL_INVALID_ERROR,
                                            DTL_ILLEGAL_ARGUMENT_ERROR, DTL_ZERO_ERROR};
  int32_t seconds[4];
  DtlErrorCode statuses[4];
  /* The epoch and 1000000000, which is 2001-09-09 01:46:40 UTC. */
  const int32_t counts[] = {0, 1000000000};
  char packed[64];
  DtlErrorCode status = DTL_ZERO_ERROR;
  int32_t i;
  int32_t read;
  int32_t needed;

  /* Under UTC the local and GMT forms give the same clock times. */
  SetZone("UTC");
  read = dtl_parseDateTimeGMTBatch(texts, 4, seconds, statuses, &status);
  CHECK(read == 2 && status == DTL_ZERO_ERROR, "read %ld", (long)read);
  for (i = 0; i < 4; ++i) {
    CHECK(seconds[i] == expected[i] && statuses[i] == expected_statuses[i],
          "item %ld: %ld %s", (long)i, (long)seconds[i], dtl_errorName(statuses[i]));
  }

  /* Two 20-character texts, each with its NUL, make 42 bytes. The literals are split so that \0 is
     not joined with the digit that follows into a longer octal escape. */
  needed = dtl_formatTolvaneBatch(counts, 2, packed, sizeof packed, &status);
  CHECK(needed == 42 && memcmp(packed,
                               "01-Jan-1970.00:00:00\0"
                               "09-Sep-2001.01:46:40",
                               42) == 0,
        "packed %ld", (long)needed);
  /* The invariant date-only texts are 8 characters each, so 18 bytes with their NULs. */
  needed = dtl_formatLocaleBatch(counts, 2, DTL_FORMAT_DATE_ONLY, DTL_LOCALE_INVARIANT,
                                 packed, sizeof packed, &status);
  CHECK(needed == 18 && memcmp(packed,
                               "01/01/70\0"
                               "09/09/01",
                               18) == 0,
        "packed dates %ld", (long)needed);
  /* A refused item does not fail the call: 1 of 2 is read, and the other is marked invalid. */
  read = dtl_parseTolvaneDateTimeBatch(typed, 2, seconds, statuses, &status);
  CHECK(read == 1 && seconds[0] == 1041768000 && statuses[1] == DTL_INVALID_ERROR,
        "typed batch: %ld %ld %s", (long)read, (long)seconds[0],
        dtl_errorName(statuses[1]));
  /* Capacity 41 is one byte short of 42. The full length is still returned, with an overflow
     error. */
  needed = dtl_formatTolvaneBatch(counts, 2, packed, 41, &status);
  CHECK(needed == 42 && status == DTL_BUFFER_OVERFLOW_ERROR, "one byte short");

  /* Cleared, because the overflow would stop the next call. */
  status = DTL_ZERO_ERROR;
  needed = dtl_formatGMTBatch(counts, 2, "%F", packed, sizeof packed, &status);
  CHECK(needed == 22 && memcmp(packed,
                               "1970-01-01\0"
                               "2001-09-09",
                               22) == 0,
        "packed GMT dates %ld %s", (long)needed, dtl_errorName(status));
  /* Zero items with null arrays is accepted, writes nothing and returns 0. */
  CHECK(dtl_formatBatch(NULL, 0, "%F", NULL, 0, &status) == 0 && status == DTL_ZERO_ERROR,
        "nothing to write");
  /* Null texts with a positive count are refused outright, and the return is 0. */
  read = dtl_parseDateTimeBatch(NULL, 2, seconds, statuses, &status);
  CHECK(read == 0 && status == DTL_ILLEGAL_ARGUMENT_ERROR, "null texts: %ld %s",
        (long)read, dtl_errorName(status));
  status = DTL_ZERO_ERROR;
  /* A negative count is refused even though every array is valid. */
  needed = dtl_formatGMTBatch(counts, -1, "%F", packed, sizeof packed, &status);
  CHECK(needed == 0 && status == DTL_ILLEGAL_ARGUMENT_ERROR, "negative count: %ld %s",
        (long)needed, dtl_errorName(status));
  status = DTL_ZERO_ERROR;
  /* Null counts with a count of 2 are refused. */
  needed = dtl_formatBatch(NULL, 2, "%F", packed, sizeof packed, &status);
  CHECK(needed == 0 && status == DTL_ILLEGAL_ARGUMENT_ERROR, "null counts: %ld %s",
        (long)needed, dtl_errorName(status));
}

/* The three answers a script asks for: a typed date, a locale's own form read
 * back, and the DST dates of a year. "yesterday.14:30" is built again from
 * today's fields; the day is read before and after, in case midnight passed. */
static void TestTypedDateAndLocaleForm(void) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  DtlFields before;
  DtlFields after;
  int32_t typed;
  int32_t expected;
  locale_t german;
  char text[64];

  SetZone("Europe/Berlin");
  /* The day is read before and after the typed read, and everything is repeated if midnight passed
     in between. This way the expected value is built for the same day the reader saw. */
  do {
    dtl_getLocalFields(dtl_getTickCount(&status), &before, &status);
    typed = dtl_parseTolvaneDateTime("yesterday.14:30", &status);
    dtl_getLocalFields(dtl_getTickCount(&status), &after, &status);
  } while (before.day != after.day);
  /* Yesterday at 14:30 local time, built from the fields of the day the reader saw. */
  expected =
      dtl_fromLocalFields(before.year, before.month, before.day - 1, 14, 30, 0, &status);
  CHECK(typed == expected && status == DTL_ZERO_ERROR, "yesterday.14:30: %ld, not %ld",
        (long)typed, (long)expected);

  /* newlocale returns (locale_t)0 when de_DE.UTF-8 is not installed. The rest is then skipped with
     a note rather than failed. */
  german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", (locale_t)0);
  if (german == (locale_t)0) {
    printf("c_interface_test: de_DE.UTF-8 is not installed; its form is not read\n");
    return;
  }
  /* The text is in Berlin's summer time, UTC+2, so 18:03:09 UTC is written as 20:03:09. */
  dtl_formatLocale(1053194589, DTL_FORMAT_DATE_AND_TIME, 1031, text, sizeof text,
                   &status);
  CHECK(strcmp(text, "17.05.2003 20:03:09") == 0, "de_DE: %s", text);
  {
    /* uselocale changes only this thread's locale. The plain reader reads under de_DE, and the
       previous locale is restored straight after. */
    const locale_t previous = uselocale(german);
    const int32_t read = dtl_parseDateTime(text, &status);
    uselocale(previous);
    CHECK(read == 1053194589 && status == DTL_ZERO_ERROR, "read back: %ld %s", (long)read,
          dtl_errorName(status));
  }
  freelocale(german);
}

/* The version the library reports is the one of its header and of the
 * project that built it. */
static void TestVersion(void) {
  char header[32];
  snprintf(header, sizeof header, "%d.%d.%d", DTL_VERSION_MAJOR, DTL_VERSION_MINOR,
           DTL_VERSION_PATCH);
  /* The library's string must equal both the header's three macros joined with dots and the
     build's DATETIMELIB_PROJECT_VERSION. */
  CHECK(strcmp(dtl_version(), header) == 0 &&
            strcmp(dtl_version(), DATETIMELIB_PROJECT_VERSION) == 0,
        "library %s, header %s, project %s", dtl_version(), header,
        DATETIMELIB_PROJECT_VERSION);
}

/* Fields, offset, flag and abbreviation of an instant; the batch gives what
 * single calls give. */
static void TestLocalTime(void) {
  /* dayOfWeek counts from Sunday as 1. The offset is in seconds east of UTC, unlike
     dtl_getGMTOffset, which gives minutes west: New York's EDT is -14400 here but 240 there. */
  static const struct {
    const char* zone;
    int32_t seconds;
    int32_t fields[8]; /* year .. dayOfYear */
    int32_t offset;
    int32_t is_dst;
    const char* abbreviation;
  } cases[] = {
      {"America/New_York", 1053194589, {2003, 5, 17, 14, 3, 9, 7, 137}, -14400, 1, "EDT"},
      {"America/New_York", 0, {1969, 12, 31, 19, 0, 0, 4, 365}, -18000, 0, "EST"},
      {"Europe/Berlin", 1041768000, {2003, 1, 5, 13, 0, 0, 1, 5}, 3600, 0, "CET"},
      {"Asia/Kolkata", 1000000000, {2001, 9, 9, 7, 16, 40, 1, 252}, 19800, 0, "IST"},
      /* the leap second inserted at the end of 2016, as its zone counts it */
      {"right/UTC", 1483228826, {2016, 12, 31, 23, 59, 60, 7, 366}, 0, 0, "UTC"},
      {"<+0530>-5:30", 0, {1970, 1, 1, 5, 30, 0, 5, 1}, 19800, 0, "+0530"},
  };
  size_t i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    DtlErrorCode status = DTL_ZERO_ERROR;
    DtlLocalTime local;
    DtlLocalTime batch[2];
    const int32_t twice[2] = {cases[i].seconds, cases[i].seconds};
    const int32_t* f = cases[i].fields;
    SetZone(cases[i].zone);
    /* local is filled with a byte pattern first, so a field the call does not write cannot hold
       the expected value by chance. */
    memset(&local, 0x55, sizeof local);
    dtl_getLocalTime(cases[i].seconds, &local, &status);
    CHECK(local.year == f[0] && local.month == f[1] && local.day == f[2] &&
              local.hour == f[3] && local.minute == f[4] && local.second == f[5] &&
              local.dayOfWeek == f[6] && local.dayOfYear == f[7] &&
              local.utcOffset == cases[i].offset && local.isDst == cases[i].is_dst &&
              strcmp(local.abbreviation, cases[i].abbreviation) == 0 &&
              status == DTL_ZERO_ERROR,
          "%s %ld: %ld-%ld-%ld %ld:%ld:%ld %ld %ld, %ld %ld \"%.16s\"", cases[i].zone,
          (long)cases[i].seconds, (long)local.year, (long)local.month, (long)local.day,
          (long)local.hour, (long)local.minute, (long)local.second, (long)local.dayOfWeek,
          (long)local.dayOfYear, (long)local.utcOffset, (long)local.isDst,
          local.abbreviation);
    /* The same count is passed twice. Both batch entries must equal the single call's result byte
       for byte, and the return is the number of entries written. */
    CHECK(dtl_getLocalTimeBatch(twice, 2, batch, &status) == 2 &&
              memcmp(&batch[0], &local, sizeof local) == 0 &&
              memcmp(&batch[1], &local, sizeof local) == 0,
          "%s: the batch differs", cases[i].zone);
  }
  {
    DtlErrorCode status = DTL_ZERO_ERROR;
    /* A null result pointer is refused. */
    dtl_getLocalTime(0, NULL, &status);
    CHECK(status == DTL_ILLEGAL_ARGUMENT_ERROR, "null local: %s", dtl_errorName(status));
    status = DTL_ZERO_ERROR;
    /* Zero items with null arrays is accepted and returns 0. */
    CHECK(dtl_getLocalTimeBatch(NULL, 0, NULL, &status) == 0 && status == DTL_ZERO_ERROR,
          "no items");
    /* One item with null arrays is refused. */
    CHECK(dtl_getLocalTimeBatch(NULL, 1, NULL, &status) == 0 &&
              status == DTL_ILLEGAL_ARGUMENT_ERROR,
          "null arrays: %s", dtl_errorName(status));
  }
}

/* The DST dates as counts: from the rule, from a table, none, out of range. */
static void TestDstCounts(void) {
  /* Counts for the year's two change instants. The result is 1 with both set, or 0 with both 0
     when the zone has no DST or the year is out of range. In Sydney the end, in April, comes
     before the start, in October. */
  static const struct {
    const char* zone;
    int32_t year;
    int32_t result;
    int32_t start;
    int32_t end;
    DtlErrorCode status;
  } cases[] = {
      {"America/New_York", 2007, 1, 1173596399, 1194159600, DTL_ZERO_ERROR},
      /* south of the equator the end comes first */
      {"Australia/Sydney", 2010, 1, 1286035199, 1270314000, DTL_ZERO_ERROR},
      {"Asia/Kolkata", 2007, 0, 0, 0, DTL_ZERO_ERROR},
      {"America/New_York", 2039, 0, 0, 0, DTL_OUT_OF_RANGE_ERROR},
  };
  size_t i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    DtlErrorCode status = DTL_ZERO_ERROR;
    /* Preset to -1 to show whether the call writes 0 into them. */
    int32_t start = -1;
    int32_t end = -1;
    int32_t result;
    SetZone(cases[i].zone);
    /* New York 2039 is an error here, while the same year in text form was only a warning, since
       no count can hold its dates. */
    result = dtl_generateDSTDateCounts(cases[i].year, &start, &end, &status);
    CHECK(result == cases[i].result && start == cases[i].start && end == cases[i].end &&
              status == cases[i].status,
          "%s %ld: %ld %ld %ld %s", cases[i].zone, (long)cases[i].year, (long)result,
          (long)start, (long)end, dtl_errorName(status));
  }
  {
    DtlErrorCode status = DTL_ZERO_ERROR;
    int32_t start;
    SetZone("America/New_York");
    /* A null end pointer is refused. */
    CHECK(dtl_getDSTDateCounts(NULL, 2007, &start, NULL, &status) == 0 &&
              status == DTL_ILLEGAL_ARGUMENT_ERROR,
          "null end: %s", dtl_errorName(status));
  }
}

/* The reader in a named locale reads what the writer wrote in it, whatever the
 * thread's locale. */
static void TestNamedLocaleReader(void) {
  /* Each locale writes 2003-05-17 14:03:09 New York time in its date-and-time form. The reader for
     that locale must give back 1053194589. */
  static const uint32_t locales[] = {DTL_LOCALE_INVARIANT, 1033, 1031, 1036};
  const char* texts[2];
  char text[64];
  char other[64];
  int32_t seconds[2];
  DtlErrorCode statuses[2];
  size_t i;
  SetZone("America/New_York");
  for (i = 0; i < sizeof locales / sizeof locales[0]; ++i) {
    DtlErrorCode status = DTL_ZERO_ERROR;
    int32_t read;
    dtl_formatLocale(1053194589, DTL_FORMAT_DATE_AND_TIME, locales[i], text, sizeof text,
                     &status);
    read = dtl_parseDateTimeLocale(text, DTL_FORMAT_DATE_AND_TIME, locales[i], &status);
    CHECK(read == 1053194589 && status == DTL_ZERO_ERROR, "%lu \"%s\": %ld %s",
          (unsigned long)locales[i], text, (long)read, dtl_errorName(status));
  }
  {
    DtlErrorCode status = DTL_ZERO_ERROR;
    /* A date-only text and a time-only text, both in invariant form. */
    dtl_formatLocale(1053194589, DTL_FORMAT_DATE_ONLY, DTL_LOCALE_INVARIANT, text,
                     sizeof text, &status);
    dtl_formatLocale(1053194589, DTL_FORMAT_TIME_ONLY, DTL_LOCALE_INVARIANT, other,
                     sizeof other, &status);
    texts[0] = text;
    texts[1] = other;
    /* Both are read with the date-only flag. The date text gives local midnight, and the time text
       keeps its time on 1970-01-01 local. */
    CHECK(dtl_parseDateTimeLocaleBatch(texts, 2, DTL_FORMAT_DATE_ONLY,
                                       DTL_LOCALE_INVARIANT, seconds, statuses,
                                       &status) == 2 &&
              seconds[0] == dtl_fromLocalFields(2003, 5, 17, 0, 0, 0, &status) &&
              seconds[1] == dtl_fromLocalFields(1970, 1, 1, 14, 3, 9, &status),
          "batch: %ld %ld", (long)seconds[0], (long)seconds[1]);
    /* A null text is refused even when a locale is named. */
    CHECK(dtl_parseDateTimeLocale(NULL, 0, 1031, &status) == 0 &&
              status == DTL_ILLEGAL_ARGUMENT_ERROR,
          "null text: %s", dtl_errorName(status));
  }
}

/* Runs each test once. Every test that depends on the zone sets TZ itself before its calls. */
int main(void) {
  TestReaders();
  TestBuffersAndStatuses();
  TestFieldsAndCalendar();
  TestWritersAndCalendar();
  TestZone();
  TestDstTable();
  TestBatches();
  TestTypedDateAndLocaleForm();
  TestVersion();
  TestLocalTime();
  TestDstCounts();
  TestNamedLocaleReader();
  printf("c_interface_test: %d checks, %d failed\n", checks, failures);
  /* A nonzero exit status when any check failed lets the test runner see the failure. */
  return failures == 0 ? 0 : 1;
}
