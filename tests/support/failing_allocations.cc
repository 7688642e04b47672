#include "support/failing_allocations.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace datetimelib::testing {
namespace {

thread_local std::size_t counted = 0;
thread_local std::size_t fail_at = 0;

}  // namespace

std::size_t FailNthAllocation(std::size_t n) {
  fail_at = n;
  return std::exchange(counted, 0);
}

}  // namespace datetimelib::testing

// The array forms and the nothrow forms of the standard library go through these.
void* operator new(std::size_t size) {
  using namespace datetimelib::testing;
  if (++counted == fail_at) {
    fail_at = 0;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
