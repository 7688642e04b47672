// Failures of newlocale on demand: the test binary replaces newlocale, which
// fails once with the error chosen for the calling thread, then opens as the C
// library does. Disarmed, it only opens.
#ifndef DATETIMELIB_TESTS_SUPPORT_FAILING_LOCALES_H_
#define DATETIMELIB_TESTS_SUPPORT_FAILING_LOCALES_H_

namespace datetimelib::testing {

// The calling thread's next newlocale fails with `error` (an errno value);
// 0 disarms.
void FailNextLocaleOpen(int error);

}  // namespace datetimelib::testing

#endif  // DATETIMELIB_TESTS_SUPPORT_FAILING_LOCALES_H_
