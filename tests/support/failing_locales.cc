#include "support/failing_locales.h"

#include <dlfcn.h>
#include <locale.h>

#include <cerrno>
#include <utility>

namespace datetimelib::testing {
namespace {

thread_local int next_failure = 0;  // 0: none

}  // namespace

void FailNextLocaleOpen(int error) { next_failure = error; }

}  // namespace datetimelib::testing

// The library's objects are linked into the test binary, so their calls come
// here; the C library's own newlocale is the next one along.
extern "C" locale_t newlocale(int category_mask, const char* name, locale_t base) {
  if (const int error = std::exchange(datetimelib::testing::next_failure, 0)) {
    errno = error;
    return nullptr;
  }
  using NewLocale = locale_t (*)(int, const char*, locale_t);
  static const auto next = reinterpret_cast<NewLocale>(dlsym(RTLD_NEXT, "newlocale"));
  return next(category_mask, name, base);
}
