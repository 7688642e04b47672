// Memory running out inside the library reaches a C caller as
// DTL_MEMORY_ALLOCATION_ERROR, never as an exception or a wrong answer: every
// entry point is run on a fresh thread, with nothing compiled yet, with its n-th
// allocation failing for n = 1, 2, ... until it succeeds, and must then answer as
// it does with memory to spare. Called again in full on the same thread, after
// the failure, it must answer so too: a failure leaves no half-made cache behind.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <thread>

#include "datetimelib.h"
#include "locale/compiled_locale.h"
#include "locale/locale_handle.h"
#include "support/failing_allocations.h"
#include "support/tz_guard.h"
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

// `after` is the answer of a second call, in full, on the same thread.
Answer OnFreshThread(Call call, std::size_t failing_allocation, Answer* after) {
  datetimelib::zone::ForgetSharedZones();
  datetimelib::locale::LocaleHandle::ForgetSharedLocales();
  datetimelib::locale::ForgetSharedCompiledLocales();
  Answer answer;
  std::thread([&] {
    for (Answer* out : {&answer, after}) {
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
    [](char*, Status* s) {
      return dtl_parseTolvaneDateTime("05-Jan-2003.10:00 UTC+2", s);
    },
    [](char* b, Status* s) { return dtl_format(kMay17, "%F %T %A %B", b, 64, s); },
    [](char* b, Status* s) { return dtl_formatGMT(kMay17, "%c", b, 64, s); },
    [](char* b, Status* s) { return dtl_formatLocale(kMay17, 0, 127, b, 64, s); },
    [](char* b, Status* s) {
      DtlLocalTime local{};
      const std::int32_t found = dtl_getLocalTimeBatch(&kMay17, 1, &local, s);
      std::memcpy(b, &local, sizeof local);
      return found;
    },
    [](char* b, Status* s) {
      const std::int32_t counts[] = {0, kMay17};
      return dtl_formatTolvaneBatch(counts, 2, b, 64, s);
    },
    [](char* b, Status* s) {
      return dtl_getDSTDates(nullptr, 2007, b, 32, b + 32, 32, s);
    },
    [](char* b, Status* s) {
      std::int32_t counts[2] = {};
      const std::int32_t found =
          dtl_getDSTDateCounts(nullptr, 2007, counts, counts + 1, s);
      std::memcpy(b, counts, sizeof counts);
      return found;
    },
};

TEST(CInterfaceOutOfMemory, EveryEntryPointTurnsBadAllocIntoAStatus) {
  const datetimelib::testing::TzGuard tz("America/Chicago");
  std::size_t failed_runs = 0;
  for (std::size_t i = 0; i < std::size(kEntryPoints); ++i) {
    SCOPED_TRACE("entry point " + std::to_string(i));
    Answer expected;
    OnFreshThread(kEntryPoints[i], 0, &expected);
    ASSERT_EQ(expected.status, DTL_ZERO_ERROR);
    for (std::size_t n = 1;; ++n) {
      Answer after;
      const Answer answer = OnFreshThread(kEntryPoints[i], n, &after);
      EXPECT_TRUE(after == expected) << "the call after allocation " << n << " failed";
      if (answer.status == DTL_MEMORY_ALLOCATION_ERROR) {
        EXPECT_EQ(answer.result, 0) << "allocation " << n;
        continue;
      }
      failed_runs += n - 1;
      EXPECT_TRUE(answer == expected) << "allocation " << n;
      break;
    }
  }
  // Runs did fail (about 700 on glibc 2.36): the library's allocations are the
  // ones that failed.
  EXPECT_GT(failed_runs, 100);
}

}  // namespace
