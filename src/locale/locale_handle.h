// Folder src/locale/: the locale layer. Locale handles and identifiers, and the
// locales opened by name; it reads a locale's words through platform/
// (langinfo.h, case_folding.h) and includes nothing of zone/.
//
// An open C locale, owned, shared or borrowed, for the *_l functions of the C
// library.
//
// Every handle carries the time category (names, date and time forms) and the
// character-type category (how the names are encoded and how case folds) of one
// locale. A locale that cannot be opened, because the name is unknown or the
// locale is not installed, gives the invariant locale "C" instead, so a handle
// always holds a usable locale (out of memory aside, see `get`).
#ifndef DATETIMELIB_LOCALE_LOCALE_HANDLE_H_
#define DATETIMELIB_LOCALE_LOCALE_HANDLE_H_

#include <locale.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "base/shared_registry.h"
#include "locale/written_form.h"
#include "platform/owned_locale.h"

namespace datetimelib::locale {

class LocaleHandle {
 public:
  // The calling thread's locale: the one uselocale installed on this thread,
  // else the process-wide one that setlocale set. Follows the thread at the
  // moment of the call. A thread that uses the process-wide locale keeps a
  // copy of it, found again by its identity (platform::LocaleIdentity), so
  // that a call copies it only after setlocale changed it; a handle to that
  // copy borrows it, and is good until the thread's next call here or to
  // SystemDefault.
  static LocaleHandle OfThread();

  // The user's default locale: the first of LC_ALL, LC_TIME and LANG that is
  // set and not empty names it, as setlocale(LC_TIME, "") would choose; none
  // set means "C". Read from the environment at each call.
  static LocaleHandle UserDefault();

  // The process-wide locale that setlocale set ("C" until a program sets one).
  // Copied at each call on a thread that uselocale gave a locale of its own;
  // on another, borrowed as OfThread borrows it.
  static LocaleHandle SystemDefault();

  // "C".
  static LocaleHandle Invariant();

  // The locale a locale identifier names (see locale_ids.h); "C" for unknown
  // identifiers and for locales that are not installed. Each thread keeps the
  // locales it opened for the identifiers it asked for last, under the LOCPATH
  // of the question, and a handle to one of those borrows it: such a handle is
  // good until the thread's next call here. (A share would cost two atomic
  // read-modify-writes a call.)
  static LocaleHandle ForIdentifier(std::uint32_t identifier);

  // Drops the locales the process keeps open (threads keep theirs), for tests
  // that must start from nothing.
  static void ForgetSharedLocales();

  // The lock that guards the locales the process keeps, held across fork; tests
  // hold it to stand for a lookup in progress.
  static std::mutex& SharedLocalesLock();

  // Never LC_GLOBAL_LOCALE, which the *_l functions must not be given. Null
  // only when the C library had no memory to open even "C"; callers then write
  // nothing and read nothing.
  locale_t get() const { return locale_; }

  // The locale's patterns compiled for writing, for a locale opened by name or
  // identifier; null for the others (the thread's, the process-wide one).
  const LocaleWriters* writers() const { return writers_; }

 private:
  struct Opened;
  static base::SharedRegistry<Opened>& Registry();
  explicit LocaleHandle(locale_t borrowed, const LocaleWriters* writers = nullptr)
      : locale_(borrowed), writers_(writers) {}
  explicit LocaleHandle(platform::OwnedLocale owned)
      : locale_(owned.get()), owned_(std::move(owned)) {}
  explicit LocaleHandle(std::shared_ptr<const Opened> opened);
  LocaleHandle(locale_t locale, std::shared_ptr<const void> keeps,
               const LocaleWriters* writers = nullptr)
      : locale_(locale), shared_(std::move(keeps)), writers_(writers) {}

  // The process-wide locale, from the thread's copy of it; only for a thread
  // without a locale of its own.
  static LocaleHandle ProcessLocaleOfThread();

  // Opens the time and character-type categories of `name`, or shares them:
  // the process keeps the locales opened last, each with the LOCPATH it was
  // opened under, and each thread a few of its own, since opening a locale
  // reads its files, which takes far longer than what a call does with it. A
  // name that is not installed is kept as failed, under its LOCPATH, until it
  // leaves the process's list; any other failure is tried again at the next
  // call.
  static LocaleHandle OpenNamed(const char* name);
  // `handle`, or "C" when it holds nothing.
  static LocaleHandle OrInvariant(LocaleHandle handle);

  locale_t locale_ = nullptr;
  platform::OwnedLocale owned_;             // what this handle alone keeps open
  std::shared_ptr<const void> shared_;      // or what it shares
  const LocaleWriters* writers_ = nullptr;  // kept alive by shared_
};

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_LOCALE_HANDLE_H_
