// Writing a value as a locale writes dates and times.
#include <optional>

#include "AdDateTime.h"
#include "locale/locale_handle.h"
#include "locale/locale_ids.h"
#include "text/strftime_text.h"
#include "zone/local_time.h"

namespace {

using datetimelib::locale::LocaleHandle;

// These checks keep AdDateTime's locale identifiers equal to the library's, so Format hands its
// locale argument to LocaleHandle::ForIdentifier unchanged.
static_assert(AdDateTime::invariantLocale == datetimelib::locale::kInvariantLocale);
static_assert(AdDateTime::userDefaultLocale == datetimelib::locale::kUserDefaultLocale);
static_assert(AdDateTime::systemDefaultLocale ==
              datetimelib::locale::kSystemDefaultLocale);

// Only timeOnly set gives %X and only dateOnly set gives %x; both flags set, or neither, fall to
// the default "%x %X".
const char* LocalePattern(std::uint32_t flags) {
  switch (flags & (AdDateTime::timeOnly | AdDateTime::dateOnly)) {
    case AdDateTime::timeOnly:
      return "%X";
    case AdDateTime::dateOnly:
      return "%x";
    default:
      return "%x %X";
  }
}

// The pattern of LocalePattern compiled for the locale; null when it was not.
const datetimelib::locale::WrittenForm* CompiledForm(const LocaleHandle& handle,
                                                     std::uint32_t flags) {
  const datetimelib::locale::LocaleWriters* writers = handle.writers();
  if (writers == nullptr) return nullptr;
  // The default date_and_time is chosen when both flags or neither are set, the same split
  // LocalePattern makes.
  const std::optional<datetimelib::locale::WrittenForm>* form = &writers->date_and_time;
  switch (flags & (AdDateTime::timeOnly | AdDateTime::dateOnly)) {
    case AdDateTime::timeOnly:
      form = &writers->time;
      break;
    case AdDateTime::dateOnly:
      form = &writers->date;
      break;
    default:
      break;
  }
  // An empty optional returns null, which sends Format to the pattern path.
  return form->has_value() ? &**form : nullptr;
}

}  // namespace

std::string AdDateTime::Format(std::uint32_t flags, std::uint32_t locale) const {
  // Any status other than valid writes no date: outOfRange returns the text it kept, every other
  // status an empty string.
  if (status_ != valid) return status_ == outOfRange ? kept_text_ : std::string();
  const LocaleHandle handle = LocaleHandle::ForIdentifier(locale);
  if (const datetimelib::locale::WrittenForm* form = CompiledForm(handle, flags)) {
    // Read in place: writing a compiled form asks nothing more of the zone.
    return form->Write(datetimelib::zone::RememberedBreakDownLocal(seconds_));
  }
  // Without a compiled form, the LocalePattern pattern is written in the handle's locale from the
  // broken-down local time.
  std::string text;
  datetimelib::text::WritePatternInLocale(datetimelib::zone::BreakDownLocal(seconds_),
                                          seconds_, LocalePattern(flags), handle.get(),
                                          &text);
  return text;
}
