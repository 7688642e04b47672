// Compiling a strftime pattern of a locale into a reading form (reading_form.h).
//
// The locale's references (%x, %X, %c, %r, and %Ex, %EX, %Ec) and the
// shorthands (%T, %R, %D, %F) are written out from its texts. A form reads a
// whole date, a whole time of day, or both; a pattern that gives neither, or
// holds a conversion that names no field of a date-time (%j, %U), or %p in a
// locale without AM/PM words, gives no form.
#ifndef DATETIMELIB_LOCALE_FORM_COMPILER_H_
#define DATETIMELIB_LOCALE_FORM_COMPILER_H_

#include <optional>
#include <string_view>
#include <vector>

#include "locale/eras.h"
#include "locale/reading_form.h"
#include "platform/langinfo.h"

namespace datetimelib::locale {

// Whether the form reads the zone a text may name (%z, %Z). Left out, the zone
// goes with the blank that separates it, so that the same text without its
// zone reads.
enum class ZoneSteps { kRead, kLeaveOut };

// How %y reads: two digits, or four, for a locale whose form writes two.
enum class YearDigits { kTwo, kFour };

struct FormOptions {
  ZoneSteps zone = ZoneSteps::kLeaveOut;
  YearDigits year_in_century = YearDigits::kTwo;
};

// Compiles `pattern` with the locale's `words` and its `eras` (as the
// vocabulary parsed them).
std::optional<ReadingForm> CompileForm(std::string_view pattern,
                                       const platform::LangInfo& words,
                                       const std::vector<Era>& eras,
                                       FormOptions options = {});

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_FORM_COMPILER_H_
