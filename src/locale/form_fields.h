// From what a form read to the fields of a date and time: the year of an era
// or of a century written apart, the hour of a 12-hour clock, and the test
// that the date exists and has the weekday named.
#ifndef DATETIMELIB_LOCALE_FORM_FIELDS_H_
#define DATETIMELIB_LOCALE_FORM_FIELDS_H_

#include <vector>

#include "civil/date_time_fields.h"
#include "locale/eras.h"
#include "locale/reading_form.h"

namespace datetimelib::locale {

// The fields of a whole reading, a date alone at 00:00:00 and a time alone on
// 1899-12-30; false where no calendar has them. `eras` are the locale's, which
// `values.date.era` indexes.
bool ResolveFields(const FormValues& values, const std::vector<Era>& eras,
                   civil::DateTimeFields* out);

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_FORM_FIELDS_H_
