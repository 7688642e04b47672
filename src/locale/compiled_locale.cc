#include "locale/compiled_locale.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "base/shared_registry.h"
#include "platform/case_folding.h"
#include "platform/thread_slot.h"

namespace datetimelib::locale {
namespace {

constexpr std::size_t kCompiledPerThread = 2;
constexpr std::size_t kCompiledPerProcess = 8;

// Made on first use and never destroyed, for exit handlers that call in.
base::SharedRegistry<CompiledLocale>& Registry() {
  static auto* const registry =
      new base::SharedRegistry<CompiledLocale>(kCompiledPerProcess);
  return *registry;
}

// A copy of `locale`; std::bad_alloc when there is no memory for one.
platform::OwnedLocale CopyOrThrow(locale_t locale) {
  platform::OwnedLocale copy = platform::OwnedLocale::CopyOf(locale);
  if (copy.get() == nullptr) throw std::bad_alloc();
  return copy;
}

// The thread's compiled locales, most recent first, each with the identity of
// the locale it was last found for and a copy of that locale, which keeps the
// identity's data alive; no copy where the compiled locale's own copy has that
// identity and keeps it alive already.
struct ThreadCompiledLocales {
  struct Entry {
    platform::LocaleIdentity identity;
    platform::OwnedLocale copy;  // null when `compiled` keeps the data
    std::shared_ptr<const CompiledLocale> compiled;
  };
  std::array<Entry, kCompiledPerThread> entries;
};

}  // namespace

CompiledLocale::CompiledLocale(locale_t locale)
    : CompiledLocale(locale, platform::ReadLangInfo(locale)) {}

CompiledLocale::CompiledLocale(locale_t locale, const platform::LangInfo& words)
    : source_texts(platform::LocaleSourceTexts(locale)),
      own_locale(CopyOrThrow(locale)),
      own_identity(platform::IdentityOf(own_locale.get())),
      vocabulary(words, platform::CaseFolder(own_locale.get())),
      forms(BuildLocaleForms(words, vocabulary.eras())) {}

const CompiledLocale& CompiledLocaleOf(locale_t locale) {
  auto& entries = platform::ThreadSlot<ThreadCompiledLocales>::Get().entries;
  const platform::LocaleIdentity identity = platform::IdentityOf(locale);
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->compiled != nullptr && entry->identity == identity) {
      if (entry != entries.begin()) std::rotate(entries.begin(), entry, entry + 1);
      return *entries[0].compiled;
    }
  }
  const auto same_texts = [locale](const CompiledLocale& compiled) {
    return platform::SameLocaleSourceTexts(compiled.source_texts, locale);
  };
  const auto same_identity = [&identity](const CompiledLocale& compiled) {
    return compiled.own_identity == identity;
  };
  std::shared_ptr<const CompiledLocale> compiled = Registry().Find(same_identity);
  for (const auto& entry : entries) {
    if (compiled == nullptr && entry.compiled != nullptr && same_texts(*entry.compiled))
      compiled = entry.compiled;
  }
  if (compiled == nullptr) compiled = Registry().Find(same_texts);
  if (compiled == nullptr) {
    compiled = Registry().Add(std::make_shared<const CompiledLocale>(locale), same_texts);
  }
  platform::OwnedLocale copy;
  if (compiled->own_identity != identity) copy = CopyOrThrow(locale);
  ThreadCompiledLocales::Entry made{identity, std::move(copy), std::move(compiled)};
  std::rotate(entries.begin(), entries.end() - 1, entries.end());
  entries[0] = std::move(made);
  return *entries[0].compiled;
}

void ForgetSharedCompiledLocales() { Registry().Clear(); }

}  // namespace datetimelib::locale
