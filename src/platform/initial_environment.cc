#include "platform/initial_environment.h"

// Any C library header defines __GLIBC__ (through <features.h>); without one
// the recorder below would be compiled out and every watch would walk the
// whole environment.
#include <cstdlib>

namespace datetimelib::platform {
namespace {

// Written once, before main or before dlopen returns, and only read afterwards.
char** initial_environment = nullptr;

#if defined(__GLIBC__)
// glibc calls the functions of .init_array with argc, argv and envp, in the
// executable and in every shared library, also one opened later with dlopen.
// envp is `environ` as it is then, but the kernel placed the first environment
// array just after argv's terminating null, and argv is always the original.
void RecordInitialEnvironment(int argc, char** argv, char** /*envp*/) {
  if (argv != nullptr && argc >= 0) initial_environment = argv + argc + 1;
}
__attribute__((section(".init_array"), used)) void (*const record_initial_environment)(
    int, char**, char**) = &RecordInitialEnvironment;
#endif

}  // namespace

char** GlibcInitialEnvironment() { return initial_environment; }

}  // namespace datetimelib::platform
