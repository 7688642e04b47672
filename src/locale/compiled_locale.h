// A locale compiled for reading: its forms and vocabulary, and a locale object
// of its own that the vocabulary folds case with.
//
// Compiling costs some microseconds, reading a text far less. A compiled locale
// is immutable and shared by every thread; it is found by the locale's content
// (the C library's texts it was compiled from), so two locale objects with the
// same texts share one, whatever their names. Each thread keeps a share of the
// two it read in last, since a text with a fraction of a second reads in the
// user's default locale as well as in the thread's; the process keeps the
// locales compiled last beyond those.
#ifndef DATETIMELIB_LOCALE_COMPILED_LOCALE_H_
#define DATETIMELIB_LOCALE_COMPILED_LOCALE_H_

#include <locale.h>

#include <memory>
#include <string>
#include <vector>

#include "locale/locale_forms.h"
#include "locale/locale_vocabulary.h"
#include "platform/langinfo.h"
#include "platform/owned_locale.h"

namespace datetimelib::locale {

struct CompiledLocale {
  // Compiles `locale`; its copy in `own_locale` keeps the case folding alive
  // for as long as the compiled locale is.
  explicit CompiledLocale(locale_t locale);

  CompiledLocale(locale_t locale, const platform::LangInfo& words);

  const std::vector<std::string> source_texts;
  const platform::OwnedLocale own_locale;
  // The identity of own_locale, which keeps its data alive: a locale with this
  // identity has these texts.
  const platform::LocaleIdentity own_identity;
  const LocaleVocabulary vocabulary;  // before the forms, which take its eras
  const LocaleForms forms;
};

// The compiled form of `locale` (not null, not LC_GLOBAL_LOCALE). It stays
// alive until the calling thread's next call here.
//
// The thread's share is found by the locale's identity (platform::LocaleIdentity),
// without reading its texts: each share keeps a copy of the locale it was found
// for, which holds that identity's data alive. A locale not seen lately is
// looked for in the process's compiled locales by identity (the C library
// shares one locale's data among the objects it opens for it), then by its
// texts, and compiled when none matches.
const CompiledLocale& CompiledLocaleOf(locale_t locale);

// Drops what the process keeps (threads keep theirs), for tests that must start
// from nothing.
void ForgetSharedCompiledLocales();

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_COMPILED_LOCALE_H_
