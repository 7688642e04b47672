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
      : locale_(std::exchange(other.locale_, nullptr)),
        not_installed_(other.not_installed_) {}
  OwnedLocale& operator=(OwnedLocale&& other) noexcept {
    std::swap(locale_, other.locale_);
    std::swap(not_installed_, other.not_installed_);
    return *this;
  }
  OwnedLocale(const OwnedLocale&) = delete;
  OwnedLocale& operator=(const OwnedLocale&) = delete;
  ~OwnedLocale();

  // Never LC_GLOBAL_LOCALE; null when opening failed.
  locale_t get() const { return locale_; }

  // Whether Open failed because the name is unknown or names a locale that is
  // not installed (ENOENT, EINVAL and the like), which asking again does not
  // change. False when it opened, and for a failure that may pass: no memory,
  // no file descriptor left, an interrupted read.
  bool not_installed() const { return not_installed_; }

 private:
  explicit OwnedLocale(locale_t locale, bool not_installed = false)
      : locale_(locale), not_installed_(not_installed) {}
  locale_t locale_ = nullptr;
  bool not_installed_ = false;
};

// The locale that uselocale installed on the calling thread; null when the
// thread uses the process-wide one.
locale_t ThreadLocaleOrNull();

// Where the C library keeps a locale's time and character-type data. glibc
// never changes a category's data while a locale object refers to it, and frees
// it only when none does. So while the caller keeps a locale object (a copy)
// alive whose identity it noted, any locale with the same identity has that
// very data: the same time words and patterns, the same case folding. Without
// such a copy the data may be freed and another locale's loaded at the same
// address; a noted identity proves nothing then.
//
// Reading it takes no lock, copies nothing and allocates nothing.
struct LocaleIdentity {
  const void* time = nullptr;
  const void* ctype = nullptr;
  bool operator==(const LocaleIdentity& other) const {
    return time == other.time && ctype == other.ctype;
  }
  bool operator!=(const LocaleIdentity& other) const { return !(*this == other); }
};

// The identity of `locale` (not LC_GLOBAL_LOCALE): on glibc the addresses of
// its two categories' data, which its public locale_t type names (one load
// each); elsewhere those of two of their texts, as below.
LocaleIdentity IdentityOf(locale_t locale);

// An identity the process-wide locale also has, told by the addresses of two
// of the categories' texts that nl_langinfo hands out (D_T_FMT and CODESET),
// pointers into the same data: of `locale`, and of the calling thread's locale
// (the one uselocale installed, else the process-wide one that setlocale set).
// Only these two are compared with each other.
LocaleIdentity TextsIdentityOf(locale_t locale);
LocaleIdentity ThreadLocaleTextsIdentity();

}  // namespace datetimelib::platform

#endif  // DATETIMELIB_PLATFORM_OWNED_LOCALE_H_
