// An environment variable (TZ, LOCPATH) as getenv reads it, and a cheap test, on
// every call, that it still reads so. The notes below speak of TZ.
//
// Scanning the environment for "TZ=" touches every variable's text, which the
// rest of a program's work pushes out of cache: with forty variables it costs
// more than a whole breakdown. The watch instead remembers the array, TZ's slot
// in it and TZ's entry, and reads no text but TZ's own. setenv, unsetenv,
// putenv and a new `environ` all change the array or TZ's slot: setenv and
// putenv replace an entry's pointer or add one past the last, unsetenv moves
// every later entry down, and none of them leaves two TZ entries. A string
// given to putenv and changed in place later is noticed when it is TZ's own
// entry. Only a program that writes a "TZ=" entry into a slot before TZ's with
// its own hands goes unseen, as it would by glibc's localtime.
//
// An array may be freed and another, shorter one allocated at the same address
// (clearenv, then setenv), so TZ's slot is read only once every slot before it
// was read and found not null: nothing past the end of the array is ever read.
// That walk reads pointers only, and stays in the cache lines of the array.
//
// An environment emptied by clearenv, `environ` null, or an array without TZ is
// proved unchanged as cheaply: the same null, or the same array still filled up
// to its final null's slot and no further.
//
// The environment the process started with needs no walk, and is the common
// case: it lies on the main thread's stack and is never freed, and nothing is
// ever added to it in place (setenv and putenv copy it to a new array when they
// add), so TZ's slot is read directly.
#ifndef DATETIMELIB_PLATFORM_VARIABLE_WATCH_H_
#define DATETIMELIB_PLATFORM_VARIABLE_WATCH_H_

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace datetimelib::platform {

class VariableWatch {
 public:
  // Watches the variable `name` (a string that outlives the watch, without
  // "="). `lasting`: an environment array that is never freed, read as above; by
  // default the one the process started with (none where it is not known).
  explicit VariableWatch(const char* name);
  VariableWatch(const char* name, char** lasting)
      : name_(name), name_length_(std::strlen(name)), lasting_(lasting) {}

  // Whether the variable reads as it did when Refresh() was last called (false
  // before).
  bool Unchanged() const {
    char** const current = environ;
    if (current != environment_) return false;
    if (!value_) return StillUnset(current);
    if (current != lasting_ && !FilledUpTo(current, slot_)) return false;
    // TZ's own text may have been changed in place (a string given to putenv).
    // Its entry is the same pointer as at Refresh(), so the value's bytes and
    // its NUL were there to read then and still are: a text changed in place
    // keeps its buffer.
    return current[slot_] == entry_ &&
           SameBytes(entry_ + name_length_ + 1, value_->c_str(), value_->size() + 1);
  }

  // Reads the environment afresh.
  void Refresh();

  // The value at the last Refresh(); nothing when it was unset.
  const std::optional<std::string>& value() const { return value_; }

 private:
  bool StillUnset(char** current) const;
  // The first byte first: most entries differ there, and a call costs more.
  bool IsEntry(const char* entry) const {
    return entry[0] == name_[0] && std::strncmp(entry, name_, name_length_) == 0 &&
           entry[name_length_] == '=';
  }

  // Whether slots [0, count) of `array` all hold an entry, read in order and
  // none after a null one.
  static bool FilledUpTo(char** array, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (array[i] == nullptr) return false;
    }
    return true;
  }

  // Whether the n bytes at a and b are equal, reading each byte of both once at
  // most and none beyond the n: words of eight, the last one overlapping the one
  // before. Zone names are short, and this costs less than a call to memcmp.
  static bool SameBytes(const char* a, const char* b, std::size_t n) {
    if (n < sizeof(std::uint64_t)) {
      for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
      }
      return true;
    }
    const auto word = [](const char* p) {
      std::uint64_t w;
      std::memcpy(&w, p, sizeof w);
      return w;
    };
    const std::size_t last = n - sizeof(std::uint64_t);
    // Most zone names are two words at most, the first and the last.
    std::uint64_t differ = (word(a) ^ word(b)) | (word(a + last) ^ word(b + last));
    for (std::size_t i = sizeof(std::uint64_t); i < last; i += sizeof(std::uint64_t)) {
      differ |= word(a + i) ^ word(b + i);
    }
    return differ == 0;
  }

  // Where environment_ points before the first Refresh(): never `environ`, not
  // even a null one.
  static char* not_read_[1];

  const char* name_;
  std::size_t name_length_;
  char** lasting_;
  char** environment_ = not_read_;  // `environ` at the last Refresh()
  // TZ's slot and entry; with TZ unset, the slot of the array's final null.
  std::size_t slot_ = 0;
  char* entry_ = nullptr;
  std::optional<std::string> value_;
};

}  // namespace datetimelib::platform

#endif  // DATETIMELIB_PLATFORM_VARIABLE_WATCH_H_
