#include "locale/locale_handle.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/shared_registry.h"
#include "locale/locale_ids.h"
#include "platform/fork_locks.h"
#include "platform/thread_slot.h"

namespace datetimelib::locale {

// A locale opened by name, or the failure to open it (a null locale), under the
// LOCPATH it was looked for in.
struct LocaleHandle::Opened {
  Opened(const char* name_, const char* locale_path_)
      : name(name_),
        locale_path(locale_path_ != nullptr ? std::optional<std::string>(locale_path_)
                                            : std::nullopt),
        locale(platform::OwnedLocale::Open(name_)) {}

  bool Is(const char* other_name, const char* other_locale_path) const {
    return name == other_name && (locale_path ? other_locale_path != nullptr &&
                                                    *locale_path == other_locale_path
                                              : other_locale_path == nullptr);
  }

  const std::string name;
  const std::optional<std::string> locale_path;
  const platform::OwnedLocale locale;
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
    : locale_(opened->locale.get()), shared_(std::move(opened)) {}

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
  return SystemDefault();
}

LocaleHandle LocaleHandle::UserDefault() {
  return OrInvariant(OpenNamed(UserLocaleName()));
}

LocaleHandle LocaleHandle::SystemDefault() {
  // duplocale is the one function that accepts LC_GLOBAL_LOCALE: it copies the
  // process-wide locale into an object the *_l functions take.
  return OrInvariant(LocaleHandle(platform::OwnedLocale::CopyOf(LC_GLOBAL_LOCALE)));
}

LocaleHandle LocaleHandle::Invariant() { return OpenNamed("C"); }

LocaleHandle LocaleHandle::ForIdentifier(std::uint32_t identifier) {
  switch (identifier) {
    case kUserDefaultLocale:
      return UserDefault();
    case kSystemDefaultLocale:
      return SystemDefault();
    default:
      break;
  }
  for (const std::string& name : LocaleNameCandidates(identifier)) {
    LocaleHandle handle = OpenNamed(name.c_str());
    if (handle.locale_ != nullptr) return handle;
  }
  return Invariant();
}

}  // namespace datetimelib::locale
