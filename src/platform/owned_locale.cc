#include "platform/owned_locale.h"

#include <langinfo.h>

namespace datetimelib::platform {

OwnedLocale OwnedLocale::Open(const char* name) {
  return OwnedLocale(newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, nullptr));
}

OwnedLocale OwnedLocale::CopyOf(locale_t locale) {
  return OwnedLocale(duplocale(locale));
}

OwnedLocale::~OwnedLocale() {
  if (locale_ != nullptr) freelocale(locale_);
}

locale_t ThreadLocaleOrNull() {
  const locale_t current = uselocale(nullptr);
  return current == LC_GLOBAL_LOCALE ? nullptr : current;
}

LocaleIdentity IdentityOf(locale_t locale) {
  return {nl_langinfo_l(D_T_FMT, locale), nl_langinfo_l(CODESET, locale)};
}

// nl_langinfo reads the thread's locale, or the process-wide one when the
// thread has none of its own: the one locale_t argument cannot name.
LocaleIdentity ThreadLocaleIdentity() {
  return {nl_langinfo(D_T_FMT), nl_langinfo(CODESET)};
}

}  // namespace datetimelib::platform
