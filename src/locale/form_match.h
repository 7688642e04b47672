// Matching a text against a reading form, step by step; what each step reads is
// set out in reading_form.h.
#ifndef DATETIMELIB_LOCALE_FORM_MATCH_H_
#define DATETIMELIB_LOCALE_FORM_MATCH_H_

#include <cstddef>
#include <string_view>

#include "locale/locale_vocabulary.h"
#include "locale/reading_form.h"

namespace datetimelib::locale {

// Reads `text` from `*position` by `form` into `*values`: by its layout when the
// text has the form's likeliest shape, else step by step. On success moves
// `*position` past what was read; on failure `*values` holds whatever the steps
// read before one failed.
bool MatchForm(const ReadingForm& form, const LocaleVocabulary& vocabulary,
               std::string_view text, std::size_t* position, FormValues* values);

// The same, always step by step: what the layout must agree with.
bool MatchFormByStep(const ReadingForm& form, const LocaleVocabulary& vocabulary,
                     std::string_view text, std::size_t* position, FormValues* values);

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_FORM_MATCH_H_
