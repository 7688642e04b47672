// Locks that fork must not copy while another thread holds them.
//
// The child of a multi-threaded parent has one thread, the one that called
// fork: a lock that another thread held at the fork stays held in the child for
// ever, and what it guards may be half changed. Each lock given here is taken by
// the forking thread just before the fork (pthread_atfork's prepare handler),
// after the registration lock and in the order given, and released right after
// it in the parent and in the child. A fork therefore waits for a lookup in
// progress to finish, and the child finds every lock free and what it guards
// whole.
//
// The handlers are registered with the C library with the first lock. glibc ties
// them to the shared object that registered them and drops them if it is
// unloaded, so no handler outlives this code.
#ifndef DATETIMELIB_PLATFORM_FORK_LOCKS_H_
#define DATETIMELIB_PLATFORM_FORK_LOCKS_H_

#include <cstddef>
#include <mutex>

namespace datetimelib::platform {

// How many locks may be held across fork: the process's registries, each made
// once and never destroyed.
inline constexpr std::size_t kMaxForkLocks = 8;

// Holds `mutex`, which must never be destroyed, across every later fork.
// Registering more than kMaxForkLocks is a fault of this library, and aborts.
// Should the C library have no memory to register the handlers, the lock is
// kept and registering is tried again with the next lock.
void HoldAcrossFork(std::mutex* mutex);

}  // namespace datetimelib::platform

#endif  // DATETIMELIB_PLATFORM_FORK_LOCKS_H_
