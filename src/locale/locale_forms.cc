#include "locale/locale_forms.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "base/ascii.h"
#include "locale/compiled_locale.h"
#include "locale/form_compiler.h"
#include "locale/form_fields.h"
#include "locale/form_match.h"

namespace datetimelib::locale {
namespace {

constexpr const char* kPatterns[] = {
    // Date and time in one form.
    "%Y-%m-%dT%H:%M",
    "%Y-%m-%dT%H:%M:%S",
    "%c",
    // Dates.
    "%Y-%m-%d",
    "%x",
    "%d %B %Y",
    "%d. %B %Y",
    "%d-%B-%Y",
    "%B %d %Y",
    "%B %d, %Y",
    // Times of day.
    "%H:%M",
    "%H:%M:%S",
    "%X",
    "%I:%M%t%p",
    "%I:%M:%S%t%p",
    "%r",
};

bool OnlyBlanksFrom(std::string_view text, std::size_t position) {
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(position), text.end(),
                     base::IsAsciiBlank);
}

bool ReadsYearInCentury(const ReadingForm& form) {
  return std::any_of(form.tokens.begin(), form.tokens.end(), [](const FormToken& token) {
    return token.step == FormStep::kYear2;
  });
}

// Sets the bytes that a text the form reads must and may hold. Names (in any
// case, in the locale's codeset) and the locale's own digits may be any bytes:
// a form with one of them allows every byte.
void NoteBytes(ReadingForm* form) {
  ByteSet allowed;
  for (const char c : {' ', '\t'}) allowed.Add(c);
  for (char c = '0'; c <= '9'; ++c) allowed.Add(c);
  bool only_allowed = true;
  for (const FormToken& token : form->tokens) {
    switch (token.step) {
      case FormStep::kLiteral:
        for (const char c : token.literal) {
          form->required_bytes.Add(c);
          allowed.Add(c);
        }
        break;
      case FormStep::kMonthName:
      case FormStep::kWeekdayName:
      case FormStep::kAmPm:
      case FormStep::kEraName:
      case FormStep::kZoneOffset:
      case FormStep::kZoneName:
        only_allowed = false;
        break;
      default:  // numbers and blanks
        if (token.alternative_digits) only_allowed = false;
        break;
    }
  }
  form->allowed_bytes = allowed;
  form->only_allowed_bytes = only_allowed;
  const std::vector<FormToken>& tokens = form->tokens;
  if (tokens.size() >= 2 && tokens[0].step == FormStep::kYear4 &&
      !tokens[0].blank_padded && !tokens[0].alternative_digits &&
      tokens[1].step == FormStep::kLiteral && !tokens[1].literal.empty()) {
    form->has_anchor = true;
    form->anchor = tokens[1].literal[0];
  }
}

// The bytes of a text, worked out on first need: a text that only forms with
// an anchor look at never needs them.
class LazyBytes {
 public:
  explicit LazyBytes(std::string_view text) : text_(text) {}
  const ByteSet& get() {
    if (__builtin_expect(!known_, 0)) {
      bytes_ = BytesOf(text_);
      known_ = true;
    }
    return bytes_;
  }

 private:
  std::string_view text_;
  ByteSet bytes_;
  bool known_ = false;
};

// Whether `form` may read all of `text` (trailing blanks aside), or with
// `whole` false, its start. A form passed by its anchor is tried at once: the
// match itself rejects early what the bytes would have.
inline __attribute__((always_inline)) bool MayRead(const ReadingForm& form,
                                                   std::string_view text,
                                                   LazyBytes* bytes, bool whole) {
  if (form.has_anchor) return form.AnchorAllows(text);
  return whole ? form.MayRead(bytes->get()) : form.MayStart(bytes->get());
}

// Adds each form once, to the list of what it reads.
void AddForm(std::optional<ReadingForm> form, LocaleForms* forms) {
  if (!form) return;
  NoteBytes(&*form);
  std::vector<ReadingForm>* const list = form->has_date && form->has_time
                                             ? &forms->date_times
                                         : form->has_date ? &forms->dates
                                                          : &forms->times;
  if (std::find(list->begin(), list->end(), *form) == list->end()) {
    list->push_back(std::move(*form));
  }
}

// Reads `text` from `start` to its end (trailing blanks aside) by `form`, and
// takes into `values` the parts the form reads: its date, its time, and a zone
// the text names.
bool ReadRest(const ReadingForm& form, const LocaleVocabulary& vocabulary,
              std::string_view text, std::size_t start, FormValues* values) {
  FormValues read;
  if (!MatchForm(form, vocabulary, text, &start, &read)) return false;
  if (!OnlyBlanksFrom(text, start)) return false;
  if (form.has_date) values->date = read.date;
  if (form.has_time) values->time = read.time;
  if (read.zone.named()) values->zone = read.zone;
  return true;
}

}  // namespace

LocaleForms BuildLocaleForms(const platform::LangInfo& words,
                             const std::vector<Era>& eras) {
  LocaleForms forms;
  for (const char* pattern : kPatterns) {
    // With the zone the pattern writes, and without it.
    for (const ZoneSteps zone : {ZoneSteps::kRead, ZoneSteps::kLeaveOut}) {
      std::optional<ReadingForm> form = CompileForm(pattern, words, eras, {zone});
      const bool two_digits = form && ReadsYearInCentury(*form);
      AddForm(std::move(form), &forms);
      if (two_digits) {
        AddForm(CompileForm(pattern, words, eras, {zone, YearDigits::kFour}), &forms);
      }
    }
  }
  return forms;
}

bool ReadWithForms(std::string_view text, const LocaleForms& forms,
                   const LocaleVocabulary& vocabulary, civil::DateTimeFields* out) {
  // A leading blank is read only by a form that opens with a blank-padded
  // number (" 4:05:07", %k).
  if (text.empty()) return false;
  LazyBytes text_bytes(text);
  // A form of date and time gives all it reads: no parts to take apart.
  for (const ReadingForm& form : forms.date_times) {
    if (!MayRead(form, text, &text_bytes, true)) continue;
    FormValues values;
    std::size_t end = 0;
    if (MatchForm(form, vocabulary, text, &end, &values) && OnlyBlanksFrom(text, end) &&
        ResolveFields(values, vocabulary.eras(), out)) {
      return true;
    }
  }
  for (const ReadingForm& form : forms.times) {
    if (!MayRead(form, text, &text_bytes, true)) continue;
    FormValues values;
    if (ReadRest(form, vocabulary, text, 0, &values) &&
        ResolveFields(values, vocabulary.eras(), out)) {
      return true;
    }
  }
  for (const ReadingForm& date : forms.dates) {
    if (!MayRead(date, text, &text_bytes, false)) continue;
    std::size_t end = 0;
    FormValues values;
    if (!MatchForm(date, vocabulary, text, &end, &values)) continue;
    if (OnlyBlanksFrom(text, end)) {
      if (ResolveFields(values, vocabulary.eras(), out)) return true;
      continue;
    }
    if (!base::IsAsciiBlank(text[end])) continue;
    while (end < text.size() && base::IsAsciiBlank(text[end])) ++end;
    const std::string_view rest = text.substr(end);
    LazyBytes rest_bytes(rest);
    for (const ReadingForm& time : forms.times) {
      if (!MayRead(time, rest, &rest_bytes, true)) continue;
      FormValues both = values;
      if (ReadRest(time, vocabulary, text, end, &both) &&
          ResolveFields(both, vocabulary.eras(), out)) {
        return true;
      }
    }
  }
  return false;
}

bool ReadInLocale(std::string_view text, locale_t locale, civil::DateTimeFields* out) {
  if (locale == nullptr) return false;
  const CompiledLocale& compiled = CompiledLocaleOf(locale);
  return ReadWithForms(text, compiled.forms, compiled.vocabulary, out);
}

}  // namespace datetimelib::locale
