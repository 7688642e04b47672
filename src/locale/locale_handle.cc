#include "locale/locale_handle.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/shared_registry.h"
#include "locale/locale_ids.h"
#include "platform/fork_locks.h"
#include "platform/thread_slot.h"
#include "platform/variable_watch.h"

namespace datetimelib::locale {

// A locale opened by name, or the failure to open it (a null locale), under the
// LOCPATH it was looked for in.
struct LocaleHandle::Opened {
  Opened(const char* name_, const char* locale_path_)
      : name(name_),
        locale_path(locale_path_ != nullptr ? std::optional<std::string>(locale_path_)
                                            : std::nullopt),
        locale(platform::OwnedLocale::Open(name_)),
        writers(locale.get() != nullptr ? CompileLocaleWriters(locale.get())
                                        : LocaleWriters{}) {}

  bool Is(const char* other_name, const char* other_locale_path) const {
    return name == other_name && (locale_path ? other_locale_path != nullptr &&
                                                    *locale_path == other_locale_path
                                              : other_locale_path == nullptr);
  }

  const std::string name;
  const std::optional<std::string> locale_path;
  const platform::OwnedLocale locale;
  const LocaleWriters writers;
};

namespace {

// The first of the variables that is set and not empty; POSIX gives LC_ALL
// precedence over the category's own variable, and that over LANG.
const char* UserLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "C";
}

constexpr std::size_t kOpenedPerThread = 4;
constexpr std::size_t kOpenedPerProcess = 16;

// A thread's copy of the process-wide locale, with the identity it was copied
// at (by its texts: the process-wide locale has no locale_t to read): the copy
// keeps that identity's data alive, so a match proves that the process-wide
// locale still holds the same data.
struct ProcessLocaleCopy {
  platform::LocaleIdentity identity;
  std::shared_ptr<const platform::OwnedLocale> copy;
};

// The locales a thread asked for by identifier last, most recent first, each
// under the LOCPATH it was asked under.
//
// LOCPATH is watched rather than read at each call (getenv walks the whole
// environment): each value the thread sees gets a new number, and an entry is
// used under the number it was opened under.
struct IdentifiedLocales {
  struct Entry {
    std::uint32_t identifier = 0;
    std::uint64_t locale_path_number = 0;
    locale_t locale = nullptr;  // null: an empty entry
    std::shared_ptr<const void> keeps;
    const LocaleWriters* writers = nullptr;

    bool Is(std::uint32_t other, std::uint64_t other_locale_path_number) const {
      return locale != nullptr && identifier == other &&
             locale_path_number == other_locale_path_number;
    }
  };
  std::array<Entry, kOpenedPerThread> entries;
  platform::VariableWatch locale_path{"LOCPATH"};
  std::uint64_t locale_path_number = 0;

  // The number of LOCPATH's value now.
  std::uint64_t LocalePathNumber() {
    if (!locale_path.Unchanged()) {
      const std::optional<std::string> before = locale_path.value();
      locale_path.Refresh();
      if (locale_path.value() != before) ++locale_path_number;
    }
    return locale_path_number;
  }
};

}  // namespace

// Made on first use and never destroyed, for exit handlers that call in. Its
// lock is held across fork, so that a child can open locales.
base::SharedRegistry<LocaleHandle::Opened>& LocaleHandle::Registry() {
  static auto* const registry = [] {
    auto* const made = new base::SharedRegistry<Opened>(kOpenedPerProcess);
    platform::HoldAcrossFork(&made->mutex());
    return made;
  }();
  return *registry;
}

std::mutex& LocaleHandle::SharedLocalesLock() { return Registry().mutex(); }

namespace {

// The first use is made while the library loads, before another thread can
// call in, so that no fork finds the registry half made.
[[maybe_unused]] const bool registry_made_at_load =
    (LocaleHandle::SharedLocalesLock(), true);

}  // namespace

void LocaleHandle::ForgetSharedLocales() { Registry().Clear(); }

LocaleHandle::LocaleHandle(std::shared_ptr<const Opened> opened)
    : locale_(opened->locale.get()), writers_(&opened->writers) {
  shared_ = std::move(opened);
}

LocaleHandle LocaleHandle::OpenNamed(const char* name) {
  using Front = base::RecentShares<Opened, kOpenedPerThread>;
  base::SharedRegistry<Opened>& registry = Registry();

  const char* locale_path = std::getenv("LOCPATH");
  const auto same = [&](const Opened& opened) { return opened.Is(name, locale_path); };
  Front& front = platform::ThreadSlot<Front>::Get();
  if (const std::shared_ptr<const Opened>* found = front.Find(same)) {
    return LocaleHandle(*found);
  }
  std::shared_ptr<const Opened> opened = registry.Find(same);
  // A locale that is not installed is kept too, so that a thread that asks for
  // it does not search the files again. A failure that may pass (no memory) is
  // not kept: the next call tries again.
  if (opened == nullptr) {
    opened = std::make_shared<const Opened>(name, locale_path);
    if (opened->locale.get() == nullptr && !opened->locale.not_installed()) {
      return LocaleHandle(std::move(opened));
    }
    opened = registry.Add(std::move(opened), same);
  }
  return LocaleHandle(front.Put(std::move(opened)));
}

LocaleHandle LocaleHandle::OrInvariant(LocaleHandle handle) {
  if (handle.locale_ != nullptr) return handle;
  return OpenNamed("C");
}

LocaleHandle LocaleHandle::OfThread() {
  if (const locale_t current = platform::ThreadLocaleOrNull())
    return LocaleHandle(current);
  return ProcessLocaleOfThread();
}

LocaleHandle LocaleHandle::ProcessLocaleOfThread() {
  ProcessLocaleCopy& known = platform::ThreadSlot<ProcessLocaleCopy>::Get();
  if (known.copy != nullptr && known.identity == platform::ThreadLocaleTextsIdentity()) {
    return LocaleHandle(known.copy->get());
  }
  // duplocale is the one function that accepts LC_GLOBAL_LOCALE: it copies the
  // process-wide locale into an object the *_l functions take.
  platform::OwnedLocale copy = platform::OwnedLocale::CopyOf(LC_GLOBAL_LOCALE);
  if (copy.get() == nullptr) return Invariant();
  auto shared = std::make_shared<const platform::OwnedLocale>(std::move(copy));
  const locale_t locale = shared->get();
  known.identity = platform::TextsIdentityOf(locale);
  known.copy = shared;
  return LocaleHandle(locale, std::move(shared));
}

LocaleHandle LocaleHandle::UserDefault() {
  return OrInvariant(OpenNamed(UserLocaleName()));
}

LocaleHandle LocaleHandle::SystemDefault() {
  // The identity of the process-wide locale can be read only on a thread that
  // uses it.
  if (platform::ThreadLocaleOrNull() == nullptr) return ProcessLocaleOfThread();
  return OrInvariant(LocaleHandle(platform::OwnedLocale::CopyOf(LC_GLOBAL_LOCALE)));
}

LocaleHandle LocaleHandle::Invariant() { return OpenNamed("C"); }

LocaleHandle LocaleHandle::ForIdentifier(std::uint32_t identifier) {
  // These two follow the environment and the process at each call.
  if (identifier == kUserDefaultLocale) return UserDefault();
  if (identifier == kSystemDefaultLocale) return SystemDefault();
  IdentifiedLocales& identified = platform::ThreadSlot<IdentifiedLocales>::Get();
  auto& entries = identified.entries;
  const std::uint64_t locale_path = identified.LocalePathNumber();
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->Is(identifier, locale_path)) {
      if (entry != entries.begin()) std::rotate(entries.begin(), entry, entry + 1);
      return LocaleHandle(entries[0].locale, entries[0].writers);
    }
  }
  for (const std::string& name : LocaleNameCandidates(identifier)) {
    LocaleHandle handle = OpenNamed(name.c_str());
    if (handle.locale_ == nullptr) continue;
    IdentifiedLocales::Entry made{identifier, locale_path, handle.locale_, handle.shared_,
                                  handle.writers_};
    std::rotate(entries.begin(), entries.end() - 1, entries.end());
    entries[0] = std::move(made);
    return handle;
  }
  // An unknown identifier, or no candidate opened: "C", not kept, so that the
  // next call looks again.
  return Invariant();
}

}  // namespace datetimelib::locale
