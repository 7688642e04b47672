#include "platform/owned_locale.h"

#include <langinfo.h>

#include <cerrno>

namespace datetimelib::platform {

OwnedLocale OwnedLocale::Open(const char* name) {
  errno = 0;
  const locale_t opened = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, nullptr);
  if (opened != nullptr) return OwnedLocale(opened);
  switch (errno) {
    case ENOENT:  // no such locale among the installed ones
    case EINVAL:  // a name no locale can have, or a locale's file not readable as one
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return OwnedLocale(nullptr, /*not_installed=*/true);
    default:
      return OwnedLocale(nullptr);
  }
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
#if defined(__GLIBC__)
  return {locale->__locales[LC_TIME], locale->__locales[LC_CTYPE]};
#else
  return TextsIdentityOf(locale);
#endif
}

LocaleIdentity TextsIdentityOf(locale_t locale) {
  return {nl_langinfo_l(D_T_FMT, locale), nl_langinfo_l(CODESET, locale)};
}

// nl_langinfo reads the thread's locale, or the process-wide one when the
// thread has none of its own: the one locale_t argument cannot name.
LocaleIdentity ThreadLocaleTextsIdentity() {
  return {nl_langinfo(D_T_FMT), nl_langinfo(CODESET)};
}

}  // namespace datetimelib::platform
