// Folder src/platform/: only what talks to the C library or the kernel: files,
// the clock, the environment, per-thread state, and a locale's texts
// (nl_langinfo_l) and case folding. Code that holds to glibc rather than to
// POSIX lives here alone, each piece behind a function that says so. It
// includes nothing of the engines above it (zone/, locale/, civil/) nor of the
// API's folders.
//
// ThreadSlot<T>: one object of type T per thread, made on the thread's first
// call and kept until the thread ends. Each subsystem keeps its thread's front
// in a slot of its own type (the zone engine a share of its zone, the locale
// layer shares of the locales it opened, the text readers of the compiled
// forms), so the read paths take no lock.
//
// The objects outlive the thread's thread_local objects: they are freed after
// every thread_local destructor of the ending thread has run, so those
// destructors may call into the library (as may exit handlers on the main
// thread); see thread_slot.cc.
#ifndef DATETIMELIB_PLATFORM_THREAD_SLOT_H_
#define DATETIMELIB_PLATFORM_THREAD_SLOT_H_

#include <memory>

namespace datetimelib::platform {

// Frees `object` with `free` when the calling thread ends, after its
// thread_local destructors. Throws std::bad_alloc, having kept nothing, when
// there is no memory to note it.
void FreeAtThreadEnd(void* object, void (*free)(void*));

template <typename T>
class ThreadSlot {
 public:
  static T& Get() {
    T* object = object_;
    if (__builtin_expect(object == nullptr, 0)) object = Make();
    return *object;
  }

 private:
  // Out of memory, nothing is kept and the next call tries again.
  static T* Make() {
    std::unique_ptr<T> made(new T());
    FreeAtThreadEnd(made.get(), &Free);
    object_ = made.release();
    return object_;
  }
  static void Free(void* object) {
    delete static_cast<T*>(object);
    object_ = nullptr;  // a later call on this thread makes a fresh one
  }

  // A pointer with a constant initializer, in sight of every user: reading it
  // needs no TLS initialization check.
  static inline thread_local T* object_ = nullptr;
};

}  // namespace datetimelib::platform

#endif  // DATETIMELIB_PLATFORM_THREAD_SLOT_H_
