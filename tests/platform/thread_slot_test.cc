// A thread's compiled zone must outlive everything the thread runs as it ends:
// the destructors of its thread_local objects, and on the main thread the
// handlers that exit() runs.
#include "platform/thread_slot.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "AdDateTime.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::testing::TzGuard;

std::string LocalText() { return AdDateTime(AdTime(1000000000)).Format("%F %T %Z"); }

// Asks for local time from its destructor, when `out` is set.
struct FormatsAtThreadEnd {
  std::string* out = nullptr;
  ~FormatsAtThreadEnd() {
    if (out != nullptr) *out = LocalText();
  }
};
thread_local FormatsAtThreadEnd formats_at_thread_end;

std::string at_key_end;  // written by a key destructor

// The thread_local destructor runs before the library frees the thread's
// objects; a key made after the library's has its destructor run after that,
// and must get fresh objects.
TEST(ThreadEnd, DestructorsMayAskForLocalTime) {
  const TzGuard tz("America/New_York");
  LocalText();  // the library's key exists from here on
  pthread_key_t later;
  ASSERT_EQ(pthread_key_create(&later, [](void*) { at_key_end = LocalText(); }), 0);
  std::string during, at_end;
  std::thread([&] {
    // Made before the thread's first call, so destroyed after anything the
    // library keeps in thread_local objects of its own.
    formats_at_thread_end.out = &at_end;
    during = LocalText();
    pthread_setspecific(later, &later);  // not null, so that its destructor runs
  }).join();
  pthread_key_delete(later);
  EXPECT_EQ(during, "2001-09-08 21:46:40 EDT");
  EXPECT_EQ(at_end, during);
  EXPECT_EQ(at_key_end, during);
}

TEST(ThreadEndDeathTest, ExitHandlerMayAskForLocalTime) {
  EXPECT_EXIT(
      {
        TzGuard::Set("America/New_York");
        std::fprintf(stderr, "before exit %s\n", LocalText().c_str());
        std::atexit([] { std::fprintf(stderr, "at exit %s\n", LocalText().c_str()); });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "before exit 2001-09-08 21:46:40 EDT\nat exit 2001-09-08 21:46:40 EDT");
}

}  // namespace
