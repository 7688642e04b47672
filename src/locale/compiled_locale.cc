#include "locale/compiled_locale.h"

#include <new>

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

}  // namespace

CompiledLocale::CompiledLocale(locale_t locale)
    : CompiledLocale(locale, platform::ReadLangInfo(locale)) {}

CompiledLocale::CompiledLocale(locale_t locale, const platform::LangInfo& words)
    : source_texts(platform::LocaleSourceTexts(locale)),
      own_locale(CopyOrThrow(locale)),
      vocabulary(words, platform::CaseFolder(own_locale.get())),
      forms(BuildLocaleForms(words, vocabulary.eras())) {}

std::shared_ptr<const CompiledLocale> CompiledLocaleOf(locale_t locale) {
  using Front = base::RecentShares<CompiledLocale, kCompiledPerThread>;
  const auto same_texts = [locale](const CompiledLocale& compiled) {
    return platform::SameLocaleSourceTexts(compiled.source_texts, locale);
  };
  Front& front = platform::ThreadSlot<Front>::Get();
  if (const std::shared_ptr<const CompiledLocale>* found = front.Find(same_texts)) {
    return *found;
  }
  std::shared_ptr<const CompiledLocale> compiled = Registry().Find(same_texts);
  if (compiled == nullptr) {
    compiled = Registry().Add(std::make_shared<const CompiledLocale>(locale), same_texts);
  }
  return front.Put(std::move(compiled));
}

void ForgetSharedCompiledLocales() { Registry().Clear(); }

}  // namespace datetimelib::locale
