#include "support/failing_allocations.h"

#include <cstdlib>
#include <new>

namespace datetimelib::testing {
namespace {

thread_local std::size_t allocations_to_failure = 0;  // 0: none fails

}  // namespace

void FailNthAllocation(std::size_t n) { allocations_to_failure = n; }

}  // namespace datetimelib::testing

// The array forms and the nothrow forms of the standard library go through these.
void* operator new(std::size_t size) {
  using datetimelib::testing::allocations_to_failure;
  if (allocations_to_failure != 0 && --allocations_to_failure == 0)
    throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
