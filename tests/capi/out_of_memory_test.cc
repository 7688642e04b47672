// Memory running out inside the library reaches a C caller as
// DTL_MEMORY_ALLOCATION_ERROR, never as an exception or a wrong answer: every
// entry point is run with its n-th allocation failing, for n = 0, 1, 2, ...
// until it succeeds, and must then answer as it does with memory to spare.
//
// The program replaces the global operator new, so it is built apart from the
// other tests; it links the library's objects, whose allocations then all go
// through it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include "datetimelib.h"
#include "locale/locale_handle.h"
#include "support/tz_guard.h"
#include "text/compiled_locale.h"
#include "zone/shared_zones.h"

namespace {

// Allocations left before one fails; negative: none fails. Per thread, so that
// only the calls under test see it.
thread_local long allocations_left = -1;

// The limit that the next C call runs under, set by FailedRuns.
thread_local long next_limit = -1;

// Puts `next_limit` in force for the C call made in its lifetime alone, so
// that the test's own allocations never fail.
class Limited {
 public:
  Limited() { allocations_left = next_limit; }
  ~Limited() { allocations_left = -1; }
  Limited(const Limited&) = delete;
  Limited& operator=(const Limited&) = delete;
};

}  // namespace

void* operator new(std::size_t size) {
  if (allocations_left == 0) throw std::bad_alloc();
  if (allocations_left > 0) --allocations_left;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

// One call: its answer as text (count, text or fields) and its status.
struct Answer {
  std::string value;
  DtlErrorCode status;
};

// Runs `call` on a thread of its own, which starts with nothing kept (no
// compiled zone, no locale, no reading forms), under an allocation limit.
Answer OnNewThread(const std::function<Answer()>& call, long limit) {
  Answer answer{"", DTL_INTERNAL_ERROR};
  // What the process shares between threads is dropped too.
  datetimelib::platform::ForgetSharedZones();
  datetimelib::platform::LocaleHandle::ForgetSharedLocales();
  datetimelib::ForgetSharedCompiledLocales();
  std::thread([&] {
    next_limit = limit;
    answer = call();
  }).join();
  return answer;
}

// Runs `call` with the n-th allocation failing for growing n. Each run must
// fail with DTL_MEMORY_ALLOCATION_ERROR or give what it gives with memory to
// spare; returns how many runs failed.
int FailedRuns(const std::function<Answer()>& call) {
  const Answer expected = OnNewThread(call, -1);
  for (long n = 0; n < 10000; ++n) {
    const Answer answer = OnNewThread(call, n);
    if (answer.status == DTL_MEMORY_ALLOCATION_ERROR) continue;
    EXPECT_EQ(answer.status, expected.status) << "allocation " << n;
    EXPECT_EQ(answer.value, expected.value) << "allocation " << n;
    return static_cast<int>(n);
  }
  ADD_FAILURE() << "still failing after 10000 allocations";
  return 0;
}

Answer Count(std::int32_t (*read)(const char*, DtlErrorCode*), const char* text) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  std::int32_t seconds = 0;
  {
    const Limited limited;
    seconds = read(text, &status);
  }
  return {std::to_string(seconds), status};
}

Answer Text(std::int32_t (*write)(char*, std::int32_t, DtlErrorCode*)) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  char text[128] = "";
  std::int32_t length = 0;
  {
    const Limited limited;
    length = write(text, sizeof text, &status);
  }
  return {std::string(text) + "/" + std::to_string(length), status};
}

Answer DstDates(const char* table, std::int32_t year) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  char start[32] = "", end[32] = "";
  {
    const Limited limited;
    dtl_getDSTDates(table, year, start, sizeof start, end, sizeof end, &status);
  }
  return {std::string(start) + ";" + end, status};
}

Answer Fields(std::int32_t seconds) {
  DtlErrorCode status = DTL_ZERO_ERROR;
  DtlFields f{};
  {
    const Limited limited;
    dtl_getLocalFields(seconds, &f, &status);
  }
  return {std::to_string(f.year) + "-" + std::to_string(f.month) + "-" +
              std::to_string(f.day) + " " + std::to_string(f.hour),
          status};
}

TEST(CInterfaceOutOfMemory, EveryEntryPointTurnsBadAllocIntoAStatus) {
  const struct {
    const char* name;
    std::function<Answer()> call;
  } calls[] = {
      {"parseDateTime",
       [] { return Count(dtl_parseDateTime, "Sat May 17 14:03:09 2003"); }},
      {"parseDateTimeGMT",
       [] { return Count(dtl_parseDateTimeGMT, "2001-09-09 01:46:40"); }},
      {"parseTolvaneDateTime",
       [] { return Count(dtl_parseTolvaneDateTime, "05-Jan-2003.10:00 UTC+2"); }},
      {"format",
       [] {
         return Text([](char* b, std::int32_t c, DtlErrorCode* s) {
           return dtl_format(1053194589, "%Y-%m-%d %H:%M:%S %A %B", b, c, s);
         });
       }},
      {"formatGMT",
       [] {
         return Text([](char* b, std::int32_t c, DtlErrorCode* s) {
           return dtl_formatGMT(1053194589, "%c", b, c, s);
         });
       }},
      {"formatLocale",
       [] {
         return Text([](char* b, std::int32_t c, DtlErrorCode* s) {
           return dtl_formatLocale(1053194589, 0, DTL_LOCALE_INVARIANT, b, c, s);
         });
       }},
      {"formatTolvane",
       [] {
         return Text([](char* b, std::int32_t c, DtlErrorCode* s) {
           return dtl_formatTolvane(1053194589, b, c, s);
         });
       }},
      {"formatTolvaneBatch",
       [] {
         return Text([](char* b, std::int32_t c, DtlErrorCode* s) {
           const std::int32_t counts[] = {0, 1053194589};
           return dtl_formatTolvaneBatch(counts, 2, b, c, s);
         });
       }},
      {"getDSTDates", [] { return DstDates(nullptr, 2007); }},
      {"getLocalFields", [] { return Fields(1053194589); }},
  };
  const datetimelib::testing::TzGuard tz("America/Chicago");
  int failed_runs = 0;
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    failed_runs += FailedRuns(c.call);
  }
  // Runs did fail (about 700 on glibc 2.36, 360 of them reading the C locale's
  // form): the operator new above is the one the library calls.
  EXPECT_GT(failed_runs, 100);
}

// A batch reader gives each item the failure of its own reading and goes on
// with the next; the call itself succeeds.
TEST(CInterfaceOutOfMemory, ABatchReaderFailsItemByItem) {
  const datetimelib::testing::TzGuard tz("Europe/Paris");  // not compiled yet
  const char* texts[] = {"05-Jan-2003.10:00", "06-Jan-2003.10:00"};
  std::int32_t seconds[2] = {-1, -1};
  DtlErrorCode statuses[2] = {DTL_ZERO_ERROR, DTL_ZERO_ERROR};
  DtlErrorCode status = DTL_ZERO_ERROR;
  allocations_left = 0;
  std::int32_t read = dtl_parseTolvaneDateTimeBatch(texts, 2, seconds, statuses, &status);
  allocations_left = -1;
  EXPECT_EQ(status, DTL_ZERO_ERROR);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(statuses[0], DTL_MEMORY_ALLOCATION_ERROR);
  EXPECT_EQ(statuses[1], DTL_MEMORY_ALLOCATION_ERROR);
  EXPECT_EQ(seconds[1], 0);

  read = dtl_parseTolvaneDateTimeBatch(texts, 2, seconds, statuses, &status);
  EXPECT_EQ(read, 2);
  EXPECT_EQ(seconds[1] - seconds[0], 86400);
}

}  // namespace
