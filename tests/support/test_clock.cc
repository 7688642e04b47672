/*
 * Stands in for the library's clock in tests, answering with the instant a live FixedNow holds,
 * otherwise the system time.
 */
#include <ctime>

#include "platform/clock.h"
#include "support/fixed_clock.h"

namespace datetimelib::platform {

std::int64_t NowSeconds() {
  const std::int64_t fixed = testing::fixed_now.load();
  return fixed != testing::kRealTime ? fixed : static_cast<std::int64_t>(time(nullptr));
}

// Shares the fixed instant, so both clocks agree under test.
std::int64_t CoarseNowSeconds() { return NowSeconds(); }

}  // namespace datetimelib::platform
