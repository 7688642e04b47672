// Memory running out inside the library reaches a C caller as
// DTL_MEMORY_ALLOCATION_ERROR, never as an exception or a wrong answer: every
// entry point is run on a fresh thread, with nothing compiled yet, with its n-th
// allocation failing for n = 1, 2, ... until it succeeds, and must then answer as
// it does with memory to spare. Called again in full on the same thread, after
// the failure, it must answer so too: a failure leaves no half-made cache behind.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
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
using Status = DtlErrorCode;

// An entry point called with a zeroed buffer of 128 bytes for what it writes.
using Call = std::int32_t (*)(char* buffer, Status*);

struct Answer {
  std::int32_t result = 0;
  std::string buffer;  // all of it
  Status status = DTL_ZERO_ERROR;
  bool operator==(const Answer& other) const {
    return result == other.result && buffer == other.buffer && status == other.status;
  }
};

// `after`, where given, is the answer of a second call in full on the same thread.
template <typename Entry>
Answer OnFreshThread(const Entry& call, std::size_t failing_allocation,
                     Answer* after = nullptr) {
  datetimelib::platform::ForgetSharedZones();
  datetimelib::platform::LocaleHandle::ForgetSharedLocales();
  datetimelib::ForgetSharedCompiledLocales();
  Answer answer;
  std::thread([&] {
    for (Answer* out : {&answer, after}) {
      if (out == nullptr) break;
      char buffer[128] = {};
      FailNthAllocation(out == &answer ? failing_allocation : 0);
      out->result = call(buffer, &out->status);
      FailNthAllocation(0);
      out->buffer.assign(buffer, sizeof buffer);
    }
  }).join();
  return answer;
}

constexpr std::int32_t kMay17 = 1053194589;  // 2003-05-17 14:03:09 in Chicago

const Call kEntryPoints[] = {
    [](char*, Status* s) { return dtl_parseDateTime("Sat May 17 14:03:09 2003", s); },
    [](char*, Status* s) { return dtl_parseDateTimeGMT("2001-09-09 01:46:40", s); },
    [](char*, Status* s) {
      return dtl_parseTolvaneDateTime("05-Jan-2003.10:00 UTC+2", s);
    },
    [](char* b, Status* s) { return dtl_format(kMay17, "%F %T %A %B", b, 64, s); },
    [](char* b, Status* s) { return dtl_formatGMT(kMay17, "%c", b, 64, s); },
    [](char* b, Status* s) { return dtl_formatLocale(kMay17, 0, 127, b, 64, s); },
    [](char* b, Status* s) {
      const std::int32_t counts[] = {0, kMay17};
      return dtl_formatTolvaneBatch(counts, 2, b, 64, s);
    },
    [](char* b, Status* s) {
      return dtl_getDSTDates(nullptr, 2007, b, 32, b + 32, 32, s);
    },
};

TEST(CInterfaceOutOfMemory, EveryEntryPointTurnsBadAllocIntoAStatus) {
  const datetimelib::testing::TzGuard tz("America/Chicago");
  std::size_t failed_runs = 0;
  for (std::size_t i = 0; i < std::size(kEntryPoints); ++i) {
    SCOPED_TRACE("entry point " + std::to_string(i));
    const Answer expected = OnFreshThread(kEntryPoints[i], 0);
    ASSERT_EQ(expected.status, DTL_ZERO_ERROR);
    for (std::size_t n = 1;; ++n) {
      Answer after;
      const Answer answer = OnFreshThread(kEntryPoints[i], n, &after);
      EXPECT_TRUE(after == expected) << "the call after allocation " << n << " failed";
      if (answer.status == DTL_MEMORY_ALLOCATION_ERROR) continue;
      failed_runs += n - 1;
      EXPECT_TRUE(answer == expected) << "allocation " << n;
      break;
    }
  }
  // Runs did fail (about 700 on glibc 2.36): the library's allocations are the
  // ones that failed.
  EXPECT_GT(failed_runs, 100);
}

// A batch reader gives an item the failure of its own reading and goes on with
// the next; the call itself succeeds.
TEST(CInterfaceOutOfMemory, ABatchReaderFailsItemByItem) {
  const datetimelib::testing::TzGuard tz("Europe/Paris");
  const char* texts[] = {"05-Jan-2003.10:00", "06-Jan-2003.10:00"};
  std::array<std::int32_t, 2> seconds = {-1, -1};
  std::array<Status, 2> statuses = {DTL_ZERO_ERROR, DTL_ZERO_ERROR};
  const Answer answer = OnFreshThread(
      [&](char*, Status* s) {
        return dtl_parseTolvaneDateTimeBatch(texts, 2, seconds.data(), statuses.data(),
                                             s);
      },
      1);
  EXPECT_EQ(answer.status, DTL_ZERO_ERROR);
  EXPECT_EQ(answer.result, 1);  // items read
  EXPECT_EQ(statuses, (std::array{DTL_MEMORY_ALLOCATION_ERROR, DTL_ZERO_ERROR}));
  EXPECT_EQ(seconds, (std::array<std::int32_t, 2>{0, 1041843600}));  // 06-Jan 10:00 CET
}

}  // namespace
