#include "text/date_time_reader.h"

#include "locale/locale_forms.h"
#include "locale/locale_handle.h"
#include "text/canonical_text.h"

namespace datetimelib::text {

bool ReadDateTime(std::string_view text, ReadingLocale locale,
                  civil::DateTimeFields* out) {
  // The canonical text is what the library itself writes and reads back: it is
  // read directly, before any locale is opened.
  if (ReadCanonical(text, out)) return true;
  const locale::LocaleHandle handle = locale == ReadingLocale::kThread
                                          ? locale::LocaleHandle::OfThread()
                                          : locale::LocaleHandle::UserDefault();
  return locale::ReadInLocale(text, handle.get(), out);
}

bool ReadDateTimeInLocale(std::string_view text, std::uint32_t identifier,
                          civil::DateTimeFields* out) {
  if (ReadCanonical(text, out)) return true;
  const locale::LocaleHandle handle = locale::LocaleHandle::ForIdentifier(identifier);
  return locale::ReadInLocale(text, handle.get(), out);
}

}  // namespace datetimelib::text
