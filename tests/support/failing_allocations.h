// Allocation failures on demand: the test binary replaces operator new, which
// counts the calling thread's allocations and throws std::bad_alloc at the one
// chosen. Disarmed, it only allocates.
#ifndef DATETIMELIB_TESTS_SUPPORT_FAILING_ALLOCATIONS_H_
#define DATETIMELIB_TESTS_SUPPORT_FAILING_ALLOCATIONS_H_

#include <cstddef>

namespace datetimelib::testing {

// From now on, the n-th allocation of the calling thread throws (1 is the next);
// 0 disarms.
void FailNthAllocation(std::size_t n);

}  // namespace datetimelib::testing

#endif  // DATETIMELIB_TESTS_SUPPORT_FAILING_ALLOCATIONS_H_
