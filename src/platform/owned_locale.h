// A locale object of the C library that this library owns, for the *_l
// functions: the only callers of newlocale, duplocale, freelocale and uselocale.
#ifndef DATETIMELIB_PLATFORM_OWNED_LOCALE_H_
#define DATETIMELIB_PLATFORM_OWNED_LOCALE_H_

#include <locale.h>

#include <utility>

namespace datetimelib::platform {

class OwnedLocale {
 public:
  // The time and character-type categories of the locale `name`; null when it
  // is unknown, not installed, or there is no memory.
  static OwnedLocale Open(const char* name);
  // A copy of `locale`, which may be LC_GLOBAL_LOCALE (the process-wide
  // locale that setlocale set); null when there is no memory.
  static OwnedLocale CopyOf(locale_t locale);

  OwnedLocale() = default;
  OwnedLocale(OwnedLocale&& other) noexcept
      : locale_(std::exchange(other.locale_, nullptr)) {}
  OwnedLocale& operator=(OwnedLocale&& other) noexcept {
    std::swap(locale_, other.locale_);
    return *this;
  }
  OwnedLocale(const OwnedLocale&) = delete;
  OwnedLocale& operator=(const OwnedLocale&) = delete;
  ~OwnedLocale();

  // Never LC_GLOBAL_LOCALE; null when opening failed.
  locale_t get() const { return locale_; }

 private:
  explicit OwnedLocale(locale_t locale) : locale_(locale) {}
  locale_t locale_ = nullptr;
};

// The locale that uselocale installed on the calling thread; null when the
// thread uses the process-wide one.
locale_t ThreadLocaleOrNull();

}  // namespace datetimelib::platform

#endif  // DATETIMELIB_PLATFORM_OWNED_LOCALE_H_
