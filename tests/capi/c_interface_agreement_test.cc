// The C interface gives the C++ interface's answers: each dtl_ function against
// the member it wraps, over counts spread across the range, in zones east and
// west of UTC, north and south. The C file c_interface_test.c holds the C
// conventions themselves (statuses, buffers, batches) from a C compiler.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdDateTime.h"
#include "datetimelib.h"
#include "support/fixed_clock.h"
#include "support/test_locales.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::testing::TzGuard;

// Four named zones and one POSIX rule string. Each agreement test that loops over kZones sets them
// in turn with a TzGuard held for one pass of its loop.
constexpr const char* kZones[] = {
    "America/New_York",                // west, northern DST
    "Australia/Lord_Howe",             // east, southern half-hour DST
    "Asia/Kolkata",                    // east, no DST
    "Europe/Dublin",                   // winter written as the daylight part
    "ACST-9:30ACDT,M10.1.0,M4.1.0/3",  // a rule string, southern
};

// Counts from before 1970 to the last 32-bit second, with a DST change's
// neighbours (New York, 2007-03-11 02:00 EST is 1173596400).
std::vector<std::int32_t> SampleCounts() {
  // The fixed counts cover both sides of the epoch, the three seconds around the New York change
  // and both int32_t extremes. The minimum is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit in int.
  std::vector<std::int32_t> counts = {
      -1, 0, 1, 1173596399, 1173596400, 1173596401, 2147483647, -2147483647 - 1};
  // Next comes a stride of 9876543 seconds (about 114 days), starting at 86399, the last second of
  // the first day. With k from 0 to 217 this gives 218 samples, so 226 counts in all. c is 64-bit,
  // so the last c += 9876543 can pass 2147483647 without overflowing before the comparison ends
  // the loop.
  for (std::int64_t c = 86399; c < 2147483647; c += 9876543) {
    counts.push_back(static_cast<std::int32_t>(c));
  }
  return counts;
}

// Calls a C writer with the pattern into a 256-byte buffer. The text is cut at the returned length
// rather than at the NUL, so it is compared exactly. A non-zero status fails the test, but the
// text is still returned.
std::string Written(std::int32_t (*write)(std::int32_t, const char*, char*, std::int32_t,
                                          DtlErrorCode*),
                    std::int32_t seconds, const char* pattern) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  char text[256];
  const std::int32_t length = write(seconds, pattern, text, sizeof text, &status);
  EXPECT_EQ(status, DTL_ZERO_ERROR) << pattern;
  return std::string(text, static_cast<std::size_t>(length));
}

// Does the same for dtl_formatLocale, where the flags and the locale id take the place of a
// pattern.
std::string WrittenInLocale(std::int32_t seconds, std::uint32_t flags,
                            std::uint32_t locale) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  char text[256];
  const std::int32_t length =
      dtl_formatLocale(seconds, flags, locale, text, sizeof text, &status);
  EXPECT_EQ(status, DTL_ZERO_ERROR);
  return std::string(text, static_cast<std::size_t>(length));
}

// Does the same for dtl_formatTolvane, which takes only a count. Its texts in the C tests are 20
// characters long.
std::string WrittenCompact(std::int32_t seconds) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  char text[32];
  const std::int32_t length = dtl_formatTolvane(seconds, text, sizeof text, &status);
  EXPECT_EQ(status, DTL_ZERO_ERROR);
  return std::string(text, static_cast<std::size_t>(length));
}

// What a C reader gives: the count, or 0 and the status of the refused value.
struct Reading {
  // The count the reader returned. On the C++ side it is 0 whenever the status is not
  // DTL_ZERO_ERROR.
  std::int32_t seconds;
  DtlErrorCode status;
  // Both members must match, so a reader with the right count but the wrong status fails the
  // comparison, and so does the reverse.
  bool operator==(const Reading& o) const {
    return seconds == o.seconds && status == o.status;
  }
};

Reading ReadWithC(std::int32_t (*read)(const char*, DtlErrorCode*), const char* text) {
  // The status starts at DTL_ZERO_ERROR because a C call that receives an already failed status
  // does nothing, as c_interface_test.c checks.
  Reading reading{0, DTL_ZERO_ERROR};
  reading.seconds = read(text, &reading.status);
  return reading;
}

// Maps an AdDateTime status to the C convention. valid gives the count with no error, outOfRange
// gives DTL_OUT_OF_RANGE_ERROR, and any other status gives DTL_INVALID_ERROR; each failure carries
// count 0.
Reading ReadWithCxx(const AdDateTime& value) {
  switch (value.GetStatus()) {
    case AdDateTime::valid:
      return {value.GetCTime().GetTime(), DTL_ZERO_ERROR};
    case AdDateTime::outOfRange:
      return {0, DTL_OUT_OF_RANGE_ERROR};
    default:
      return {0, DTL_INVALID_ERROR};
  }
}

// For each zone and count, the C results must match the C++ members in every form checked. These
// are both pattern writers with every pattern, the compact writer, the invariant locale under
// three flag values, and the broken-down local fields.
TEST(CInterface, WritesAndBreaksDownAsTheCxxInterface) {
  const std::vector<std::int32_t> counts = SampleCounts();
  // The empty pattern requires both sides to give an empty text with a zero status.
  const char* patterns[] = {"%Y-%m-%d %H:%M:%S", "%c %Z %z", "%a %j %U %%", ""};
  for (const char* zone : kZones) {
    const TzGuard tz(zone);
    for (std::int32_t seconds : counts) {
      // Adds the zone and count to any failure below, since the expectations themselves print at
      // most the pattern.
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(seconds));
      const AdDateTime value{AdTime(seconds)};
      for (const char* pattern : patterns) {
        EXPECT_EQ(Written(dtl_format, seconds, pattern), value.Format(pattern));
        EXPECT_EQ(Written(dtl_formatGMT, seconds, pattern), value.FormatGMT(pattern));
      }
      EXPECT_EQ(WrittenCompact(seconds), value.FormatTolvane());
      // In the order used by the C test, flags 0, 1 and 2 mean date and time, time only, and date
      // only.
      for (std::uint32_t flags : {0u, 1u, 2u}) {
        EXPECT_EQ(WrittenInLocale(seconds, flags, DTL_LOCALE_INVARIANT),
                  value.Format(flags, AdDateTime::invariantLocale));
      }

      DtlErrorCode status = DTL_ZERO_ERROR;
      // Value-initialized so that no field is read uninitialized.
      DtlFields fields{};
      dtl_getLocalFields(seconds, &fields, &status);
      ASSERT_EQ(status, DTL_ZERO_ERROR);
      // Both sides are gathered as long values in the same order, so std::equal compares them pair
      // by pair. A mismatch reports only false; the zone and count come from the trace.
      const long expected[] = {value.GetYear(),      value.GetMonth(),
                               value.GetDay(),       value.GetHour(),
                               value.GetMinute(),    value.GetSecond(),
                               value.GetDayOfWeek(), value.GetDayOfYear()};
      const long got[] = {fields.year,      fields.month,    fields.day,
                          fields.hour,      fields.minute,   fields.second,
                          fields.dayOfWeek, fields.dayOfYear};
      EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(expected)));
    }
  }
}

// Uses named locale ids in New York for three counts: the epoch, 1053194589 (2003-05-17 14:03:09
// local) and the last 32-bit second.
TEST(CInterface, WritesInALocaleAsTheCxxInterface) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const TzGuard tz("America/New_York");
  for (std::uint32_t locale : {1033u, 1031u, 1041u, 1025u}) {
    for (std::int32_t seconds : {0, 1053194589, 2147483647}) {
      for (std::uint32_t flags : {0u, 1u, 2u}) {
        EXPECT_EQ(WrittenInLocale(seconds, flags, locale),
                  AdDateTime(AdTime(seconds)).Format(flags, locale))
            << locale << " " << seconds << " " << flags;
      }
    }
  }
}

// Runs the local, GMT and typed-date readers on the same texts in every zone. The C and C++
// results must agree in both count and status, refusals included.
TEST(CInterface, ReadsAsTheCxxInterface) {
  // A fixed current time, so relative texts such as today, yesterday.14:30 or Sunday cannot give
  // the two interfaces different days.
  const datetimelib::testing::FixedNow now(1041980400);  // Wed 2003-01-08 10:00 NY
  const char* texts[] = {
      // read by all three, or refused by some
      "2003-05-17 14:03:09", "2003-05-17T14:03:09", "2003-05-17", "14:30",
      "2040-01-01 00:00:00", "1969-12-31 23:59:59", "2003-02-30 00:00:00",
      // typed dates
      "yesterday.14:30", "today", "Sunday", "05-Jan-2003.10:00 UTC+2", "31-Dec",
      "05-Jan-2039", "tomorrow", "", "2038-01-19 03:14:07"};
  for (const char* zone : kZones) {
    const TzGuard tz(zone);
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(zone) + " \"" + text + "\"");
      // Each reader gets its own object, so one result cannot carry into another.
      AdDateTime local, gmt, typed;
      local.ParseDateTime(text);
      gmt.ParseDateTimeGMT(text);
      typed.ParseTolvaneDateTime(text);
      EXPECT_EQ(ReadWithC(dtl_parseDateTime, text), ReadWithCxx(local));
      EXPECT_EQ(ReadWithC(dtl_parseDateTimeGMT, text), ReadWithCxx(gmt));
      EXPECT_EQ(ReadWithC(dtl_parseTolvaneDateTime, text), ReadWithCxx(typed));
    }
  }
}

// Covers building from fields, plus the week start and end of a date, in every zone. The cases
// include an ordinary date, a time skipped by New York's 2007 spring change, out-of-range month
// and hour, dates on both sides of 1970 and 2038, and early January 1970, whose week starts before
// the epoch.
TEST(CInterface, BuildsValuesAsTheCxxInterface) {
  const struct {
    long year, month, day, hour, minute, second;
  } cases[] = {
      {2003, 6, 18, 14, 30, 0}, {2007, 3, 11, 2, 30, 0},  // skipped in New York
      {2000, 13, 1, 25, 0, 0},  {1899, 12, 30, 14, 30, 0},
      {1970, 1, 1, 0, 0, 0},    {1970, 1, 3, 0, 0, 0},  // week start leaves
      {2038, 1, 18, 12, 0, 0},  {2038, 1, 19, 0, 0, 0},
      {1969, 12, 31, 12, 0, 0}, {2040, 1, 5, 7, 3, 0},
  };
  for (const char* zone : kZones) {
    const TzGuard tz(zone);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.year) + "-" +
                   std::to_string(c.month) + "-" + std::to_string(c.day));
      // Every C call is checked with its own status, starting from zero. A failure left over from
      // another call would make it return 0 without doing any work.
      Reading built{0, DTL_ZERO_ERROR};
      built.seconds = dtl_fromLocalFields(c.year, c.month, c.day, c.hour, c.minute,
                                          c.second, &built.status);
      EXPECT_EQ(built, ReadWithCxx(AdDateTime(c.year, c.month, c.day, c.hour, c.minute,
                                              c.second)));
      Reading start{0, DTL_ZERO_ERROR}, end{0, DTL_ZERO_ERROR};
      start.seconds = dtl_getWeekStartDate(c.year, c.month, c.day, &start.status);
      end.seconds = dtl_getWeekEndDate(c.year, c.month, c.day, &end.status);
      EXPECT_EQ(start, ReadWithCxx(GetWeekStartDate(c.year, c.month, c.day)));
      EXPECT_EQ(end, ReadWithCxx(GetWeekEndDate(c.year, c.month, c.day)));
    }
  }
}

// The years include negative, zero and century years. Months run from -1 to 13, so the answers
// outside 1..12 must agree too, whatever those answers are.
TEST(CInterface, AnswersTheCalendarQuestionsAsTheCxxInterface) {
  for (long year : {-400L, 0L, 1900L, 1999L, 2000L, 2004L, 2100L}) {
    EXPECT_EQ(dtl_isLeapYear(year), IsLeapYear(year)) << year;
    for (long month = -1; month <= 13; ++month) {
      EXPECT_EQ(dtl_getDaysInMonth(year, month), GetDaysInMonth(year, month))
          << year << "-" << month;
    }
  }
}

// Checks the zone-wide answers: the offset, whether DST is used, and each year's change dates as
// text. The zones are northern, southern and without DST, plus a rule string whose offset includes
// seconds.
TEST(CInterface, AnswersTheZoneQuestionsAsTheCxxInterface) {
  for (const char* zone : {"America/New_York", "Australia/Sydney", "Asia/Kolkata",
                           "Europe/Dublin", "<-0325>3:25:45"}) {
    const TzGuard tz(zone);
    DtlErrorCode status = DTL_ZERO_ERROR;
    // One status serves both queries and is checked after both.
    EXPECT_EQ(dtl_getGMTOffset(&status), AdDateTime::GetGMTOffset()) << zone;
    EXPECT_EQ(dtl_usesDST(&status), AdDateTime::UsesDST()) << zone;
    EXPECT_EQ(status, DTL_ZERO_ERROR);
    for (int year : {1969, 1970, 2007, 2037, 2038, 2039}) {
      std::string start, end;
      AdDateTime::GenerateDSTDates(year, start, end);
      char c_start[32], c_end[32];
      DtlErrorCode year_status = DTL_ZERO_ERROR;
      // Uses 32-byte C buffers. The returned value is the longer of the two lengths, matched
      // against the larger size of the C++ strings.
      const std::int32_t longer = dtl_generateDSTDates(year, c_start, sizeof c_start,
                                                       c_end, sizeof c_end, &year_status);
      // c_start decays to const char*, so this compares its content with the std::string.
      EXPECT_EQ(c_start, start) << zone << " " << year;
      EXPECT_EQ(c_end, end) << zone << " " << year;
      EXPECT_EQ(longer, static_cast<std::int32_t>(std::max(start.size(), end.size())));
      // The warning comes with the dates a value cannot hold.
      const bool beyond = start.find('/') != std::string::npos;
      EXPECT_EQ(year_status, beyond ? DTL_OUT_OF_RANGE_WARNING : DTL_ZERO_ERROR)
          << zone << " " << year;
    }
  }
}

// The batch entry points give item by item what the single calls give.
TEST(CInterface, BatchesAgreeWithSingleCalls) {
  // Lord Howe, so the local texts carry a half-hour offset and southern DST.
  const TzGuard tz("Australia/Lord_Howe");
  const std::vector<std::int32_t> counts = SampleCounts();
  const auto count = static_cast<std::int32_t>(counts.size());

  // Each writer: asked for the length first, then its texts split at the NULs.
  std::vector<char> packed;
  // Takes a batch writer (buffer, capacity, status) and a single writer for one count. The batch
  // must give the single texts in order, each followed by a NUL.
  auto check_packed = [&](auto write, auto single) {
    DtlErrorCode status = DTL_ZERO_ERROR;
    // A null buffer with capacity 0 asks for the length. The writer returns the bytes needed, NULs
    // included, and reports DTL_BUFFER_OVERFLOW_ERROR. That status must be cleared before the real
    // call, which it would otherwise stop.
    const std::int32_t needed = write(nullptr, 0, &status);
    ASSERT_EQ(status, DTL_BUFFER_OVERFLOW_ERROR);
    status = DTL_ZERO_ERROR;
    packed.assign(static_cast<std::size_t>(needed), 'x');
    // The buffer is exactly the needed size, so the last text's NUL must fit in the final byte.
    ASSERT_EQ(write(packed.data(), needed, &status), needed);
    ASSERT_EQ(status, DTL_ZERO_ERROR);
    std::size_t at = 0;
    for (std::int32_t seconds : counts) {
      // Reads up to the next NUL, then moves at past the text and its NUL. For two 20-character
      // texts, at goes 0, 21, 42.
      const std::string text(packed.data() + at);
      EXPECT_EQ(text, single(seconds)) << seconds;
      at += text.size() + 1;
    }
    // The texts must fill the buffer exactly, leaving nothing over.
    EXPECT_EQ(at, static_cast<std::size_t>(needed));
  };
  check_packed(
      [&](char* b, std::int32_t c, DtlErrorCode* s) {
        return dtl_formatBatch(counts.data(), count, "%F %T %Z", b, c, s);
      },
      [](std::int32_t s) { return Written(dtl_format, s, "%F %T %Z"); });
  check_packed(
      [&](char* b, std::int32_t c, DtlErrorCode* s) {
        return dtl_formatGMTBatch(counts.data(), count, "%c", b, c, s);
      },
      [](std::int32_t s) { return Written(dtl_formatGMT, s, "%c"); });
  check_packed(
      [&](char* b, std::int32_t c, DtlErrorCode* s) {
        return dtl_formatLocaleBatch(counts.data(), count, DTL_FORMAT_DATE_ONLY,
                                     DTL_LOCALE_INVARIANT, b, c, s);
      },
      [](std::int32_t s) { return WrittenInLocale(s, 2, 127); });
  check_packed(
      [&](char* b, std::int32_t c, DtlErrorCode* s) {
        return dtl_formatTolvaneBatch(counts.data(), count, b, c, s);
      },
      WrittenCompact);

  // Read back what was written, with a refused text and a null among them.
  std::vector<std::string> texts;
  // The compact texts are read back by all three readers. Whether each reader accepts them is not
  // fixed here; only batch and single results must agree.
  for (std::int32_t seconds : counts) texts.push_back(WrittenCompact(seconds));
  texts.push_back("tomorrow");
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  // A null entry goes last. It gets its own item status without failing the whole call.
  pointers.push_back(nullptr);
  const auto items = static_cast<std::int32_t>(pointers.size());
  // Prefilled with -1 and DTL_INTERNAL_ERROR so that an item the batch leaves unwritten shows
  // those values.
  std::vector<std::int32_t> seconds(pointers.size(), -1);
  std::vector<DtlErrorCode> statuses(pointers.size(), DTL_INTERNAL_ERROR);
  using Batch = std::int32_t (*)(const char* const*, std::int32_t, std::int32_t*,
                                 DtlErrorCode*, DtlErrorCode*);
  using Single = std::int32_t (*)(const char*, DtlErrorCode*);
  const std::pair<Batch, Single> readers[] = {
      {dtl_parseDateTimeBatch, dtl_parseDateTime},
      {dtl_parseDateTimeGMTBatch, dtl_parseDateTimeGMT},
      {dtl_parseTolvaneDateTimeBatch, dtl_parseTolvaneDateTime}};
  for (const auto& [batch, single] : readers) {
    DtlErrorCode status = DTL_ZERO_ERROR;
    const std::int32_t read =
        batch(pointers.data(), items, seconds.data(), statuses.data(), &status);
    ASSERT_EQ(status, DTL_ZERO_ERROR);
    std::int32_t valid = 0;
    // The condition i + 1 < size skips the null last entry, which has no single-call answer.
    for (std::size_t i = 0; i + 1 < pointers.size(); ++i) {
      const Reading alone = ReadWithC(single, pointers[i]);
      EXPECT_EQ((Reading{seconds[i], statuses[i]}), alone) << pointers[i];
      // Counts the texts a single read accepts. The batch's return must equal this count, so
      // neither refused nor null items are counted.
      valid += alone.status == DTL_ZERO_ERROR ? 1 : 0;
    }
    // The null item is refused on its own, while the call's status, checked above, stays zero.
    EXPECT_EQ(statuses.back(), DTL_ILLEGAL_ARGUMENT_ERROR);
    EXPECT_EQ(read, valid);
  }
}

}  // namespace
