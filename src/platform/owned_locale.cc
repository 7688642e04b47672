#include "platform/owned_locale.h"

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

}  // namespace datetimelib::platform
