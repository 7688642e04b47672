// Memory running out inside the library reaches a C caller as
// DTL_MEMORY_ALLOCATION_ERROR, never as an exception or a wrong answer: every
// entry point is run on a fresh thread, with nothing compiled yet, with its n-th
// allocation failing for n = 1, 2, ... until it succeeds, and must then answer as
// it does with memory to spare.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "datetimelib.h"
#include "locale/locale_handle.h"
#include "support/failing_allocations.h"
#include "support/tz_guard.h"
#include "text/compiled_locale.h"
#include "zone/shared_zones.h"

namespace {

using datetimelib::testing::FailNthAllocation;

// Writes an entry point's answer into `answer` (128 bytes), without allocating:
// a count, the text written and its length, or fields.
using Call = void (*)(char* answer, DtlErrorCode*);

struct Answer {
  std::string value;
  DtlErrorCode status = DTL_ZERO_ERROR;
  bool operator==(const Answer& o) const {
    return value == o.value && status == o.status;
  }
};

Answer OnFreshThread(Call call, std::size_t failing_allocation) {
  datetimelib::platform::ForgetSharedZones();
  datetimelib::platform::LocaleHandle::ForgetSharedLocales();
  datetimelib::ForgetSharedCompiledLocales();
  Answer answer;
  std::thread([&] {
    char text[128] = "";
    FailNthAllocation(failing_allocation);
    call(text, &answer.status);
    FailNthAllocation(0);
    answer.value = text;
  }).join();
  return answer;
}

TEST(CInterfaceOutOfMemory, EveryEntryPointTurnsBadAllocIntoAStatus) {
  const struct {
    const char* name;
    Call call;
  } calls[] = {
      {"parseDateTime",
       [](char* a, DtlErrorCode* s) {
         std::snprintf(a, 128, "%d", dtl_parseDateTime("Sat May 17 14:03:09 2003", s));
       }},
      {"parseDateTimeGMT",
       [](char* a, DtlErrorCode* s) {
         std::snprintf(a, 128, "%d", dtl_parseDateTimeGMT("2001-09-09 01:46:40", s));
       }},
      {"parseTolvaneDateTime",
       [](char* a, DtlErrorCode* s) {
         std::snprintf(a, 128, "%d",
                       dtl_parseTolvaneDateTime("05-Jan-2003.10:00 UTC+2", s));
       }},
      {"format",
       [](char* a, DtlErrorCode* s) {
         char t[64] = "";
         std::snprintf(a, 128, "%s/%d", t,
                       dtl_format(1053194589, "%F %T %A %B", t, sizeof t, s));
       }},
      {"formatGMT",
       [](char* a, DtlErrorCode* s) {
         char t[64] = "";
         std::snprintf(a, 128, "%s/%d", t,
                       dtl_formatGMT(1053194589, "%c", t, sizeof t, s));
       }},
      {"formatLocale",
       [](char* a, DtlErrorCode* s) {
         char t[64] = "";
         std::snprintf(a, 128, "%s/%d", t,
                       dtl_formatLocale(1053194589, 0, 127, t, sizeof t, s));
       }},
      {"formatTolvaneBatch",
       [](char* a, DtlErrorCode* s) {
         const std::int32_t counts[] = {0, 1053194589};
         char t[64] = "";
         std::snprintf(a, 128, "%s/%d", t + 21,
                       dtl_formatTolvaneBatch(counts, 2, t, 64, s));
       }},
      {"getDSTDates",
       [](char* a, DtlErrorCode* s) {
         char start[32] = "", end[32] = "";
         dtl_getDSTDates(nullptr, 2007, start, sizeof start, end, sizeof end, s);
         std::snprintf(a, 128, "%s;%s", start, end);
       }},
      {"getLocalFields",
       [](char* a, DtlErrorCode* s) {
         DtlFields f{};
         dtl_getLocalFields(1053194589, &f, s);
         std::snprintf(a, 128, "%ld-%ld-%ld %ld", f.year, f.month, f.day, f.hour);
       }},
  };
  const datetimelib::testing::TzGuard tz("America/Chicago");
  int failed_runs = 0;
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    const Answer expected = OnFreshThread(c.call, 0);
    for (std::size_t n = 1;; ++n) {
      const Answer answer = OnFreshThread(c.call, n);
      if (answer.status != DTL_MEMORY_ALLOCATION_ERROR) {
        EXPECT_EQ(answer, expected) << "allocation " << n;
        break;
      }
      ++failed_runs;
    }
  }
  // Runs did fail (about 700 on glibc 2.36): the library's allocations are the
  // ones that failed.
  EXPECT_GT(failed_runs, 100);
}

// A batch reader gives an item the failure of its own reading and goes on with
// the next; the call itself succeeds.
TEST(CInterfaceOutOfMemory, ABatchReaderFailsItemByItem) {
  const char* texts[] = {"05-Jan-2003.10:00", "06-Jan-2003.10:00"};
  const datetimelib::testing::TzGuard tz("Europe/Paris");
  std::int32_t seconds[2] = {-1, -1}, read = -1;
  DtlErrorCode statuses[2] = {DTL_ZERO_ERROR, DTL_ZERO_ERROR}, status = DTL_ZERO_ERROR;
  datetimelib::platform::ForgetSharedZones();
  std::thread([&] {
    FailNthAllocation(1);
    read = dtl_parseTolvaneDateTimeBatch(texts, 2, seconds, statuses, &status);
    FailNthAllocation(0);
  }).join();
  EXPECT_EQ(status, DTL_ZERO_ERROR);
  EXPECT_EQ(read, 1);
  EXPECT_EQ(statuses[0], DTL_MEMORY_ALLOCATION_ERROR);
  EXPECT_EQ(seconds[0], 0);
  EXPECT_EQ(statuses[1], DTL_ZERO_ERROR);
  EXPECT_EQ(seconds[1], 1041843600);  // 2003-01-06 10:00 CET
}

}  // namespace
