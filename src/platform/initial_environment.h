// The environment array the process started with.
#ifndef DATETIMELIB_PLATFORM_INITIAL_ENVIRONMENT_H_
#define DATETIMELIB_PLATFORM_INITIAL_ENVIRONMENT_H_

namespace datetimelib::platform {

// The array the kernel handed the process, which lies on the main thread's
// stack and is never freed; null where it is not known. glibc alone: it is
// recorded from the arguments that glibc passes the functions of .init_array.
char** GlibcInitialEnvironment();

}  // namespace datetimelib::platform

#endif  // DATETIMELIB_PLATFORM_INITIAL_ENVIRONMENT_H_
