// SharedRegistry<T>: the process's store of immutable objects that are costly to
// make (a compiled zone, a locale's compiled forms), shared by every thread.
//
// A thread that needs an object looks in its own front first (RecentShares,
// below), which takes no lock; only when the front has no match does it come
// here, and a lock is taken. Making an object is left to the caller, outside the
// lock, so that one thread compiling a zone never holds up another; when two
// threads make the same object at once, the first one added is kept and both
// share it.
//
// The registry keeps the `capacity` objects used most recently: a program that
// meets thousands of zones in turn keeps a bounded number alive (those in the
// registry, and one or two in each thread's front). An object outlives its place
// here for as long as a front shares it.
//
// Out of memory: nothing here allocates once constructed (the list is reserved
// in full), so a failed call leaves the registry as it was.
#ifndef DATETIMELIB_BASE_SHARED_REGISTRY_H_
#define DATETIMELIB_BASE_SHARED_REGISTRY_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace datetimelib::base {

template <typename T>
class SharedRegistry {
 public:
  explicit SharedRegistry(std::size_t capacity) { entries_.reserve(capacity); }
  SharedRegistry(const SharedRegistry&) = delete;
  SharedRegistry& operator=(const SharedRegistry&) = delete;

  // The object for which `matches(const T&)` holds, made the most recent; null
  // when there is none.
  template <typename Match>
  std::shared_ptr<const T> Find(const Match& matches) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return MoveToFront(FindLocked(matches));
  }

  // Keeps `made` as the most recent object, dropping the least recent when full,
  // unless an object for which `matches` holds is there already: then that one
  // is returned and `made` is dropped.
  template <typename Match>
  std::shared_ptr<const T> Add(std::shared_ptr<const T> made, const Match& matches) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (std::shared_ptr<const T> found = MoveToFront(FindLocked(matches))) return found;
    if (entries_.size() == entries_.capacity()) entries_.pop_back();
    entries_.insert(entries_.begin(), made);  // within capacity: never throws
    return made;
  }

  // Drops whatever `matches`, so that the next Find does not return it.
  template <typename Match>
  void Remove(const Match& matches) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = FindLocked(matches);
    if (found != entries_.end()) entries_.erase(found);
  }

  void Clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }

  // The lock every call above takes, for its owner to hold across fork
  // (platform/fork_locks.h): a call holds it only while it reads or changes the
  // list, and calls nothing that takes another lock of the library meanwhile.
  std::mutex& mutex() { return mutex_; }

 private:
  using Entries = std::vector<std::shared_ptr<const T>>;

  template <typename Match>
  typename Entries::iterator FindLocked(const Match& matches) {
    return std::find_if(
        entries_.begin(), entries_.end(),
        [&](const std::shared_ptr<const T>& entry) { return matches(*entry); });
  }

  std::shared_ptr<const T> MoveToFront(typename Entries::iterator found) {
    if (found == entries_.end()) return nullptr;
    std::rotate(entries_.begin(), found, found + 1);
    return entries_.front();
  }

  std::mutex mutex_;
  Entries entries_;  // most recent first
};

// RecentShares<T, N>: a thread's front, the last N objects it used, most recent
// first. It allocates nothing, and its read path takes no lock and no atomic
// read-modify-write: Find returns a reference that the front keeps alive until
// the thread puts another object in front of it.
template <typename T, std::size_t N>
class RecentShares {
 public:
  // The object for which `matches` holds, moved to the front; null when none.
  template <typename Match>
  const std::shared_ptr<const T>* Find(const Match& matches) {
    for (std::size_t i = 0; i < N; ++i) {
      if (entries_[i] != nullptr && matches(*entries_[i])) {
        std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                    entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return entries_.data();
      }
    }
    return nullptr;
  }

  // Puts `object` in front, dropping the least recent. Never throws.
  const std::shared_ptr<const T>& Put(std::shared_ptr<const T> object) noexcept {
    std::rotate(entries_.begin(), entries_.end() - 1, entries_.end());
    entries_[0] = std::move(object);
    return entries_[0];
  }

 private:
  std::array<std::shared_ptr<const T>, N> entries_;
};

}  // namespace datetimelib::base

#endif  // DATETIMELIB_BASE_SHARED_REGISTRY_H_
