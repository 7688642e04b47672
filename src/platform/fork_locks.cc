#include "platform/fork_locks.h"

#include <pthread.h>

#include <cstdlib>

namespace datetimelib::platform {
namespace {

// Constant-initialized, so ready before any initializer of the library runs.
// `registration` guards the list and is the first lock taken before a fork.
std::mutex registration;
std::mutex* held_locks[kMaxForkLocks] = {};
std::size_t held_count = 0;
bool handlers_registered = false;

void LockAll() {
  registration.lock();
  for (std::size_t i = 0; i < held_count; ++i) held_locks[i]->lock();
}

// In the parent and in the child alike. In the child, the thread that locked
// each lock is the child's only thread.
void UnlockAll() {
  for (std::size_t i = held_count; i > 0; --i) held_locks[i - 1]->unlock();
  registration.unlock();
}

}  // namespace

void HoldAcrossFork(std::mutex* mutex) {
  const std::lock_guard<std::mutex> lock(registration);
  if (held_count == kMaxForkLocks) std::abort();
  held_locks[held_count++] = mutex;
  if (!handlers_registered) {
    handlers_registered = pthread_atfork(LockAll, UnlockAll, UnlockAll) == 0;
  }
}

}  // namespace datetimelib::platform
