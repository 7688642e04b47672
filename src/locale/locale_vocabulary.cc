/*
 * Builds, from a locale's texts, lists of case-folded names for months, weekdays, AM/PM words and
 * eras, then finds the longest of them at a position in a text. Match picks the list by step,
 * refuses at once a digit that no name starts with, and compares each name against a FoldedText
 * that folds the text's characters as they are needed and keeps the first 32 for the next name.
 * MatchDigits compares the locale's own digit strings byte for byte, without folding.
 */
#include "locale/locale_vocabulary.h"

#include "base/ascii.h"

namespace datetimelib::locale {

// Months are numbered from 1 and weekdays from 0; every name of one month or weekday (each entry
// of its list) gets the same number.
LocaleVocabulary::LocaleVocabulary(const platform::LangInfo& words,
                                   const platform::CaseFolder& folder)
    : folder_(folder), eras_(ParseEras(words.eras)), digits_(words.alternative_digits) {
  for (std::size_t month = 0; month < words.month_names.size(); ++month) {
    for (const std::string& name : words.month_names[month]) {
      Add(name, static_cast<int>(month) + 1, &months_);
    }
  }
  for (std::size_t day = 0; day < words.weekday_names.size(); ++day) {
    for (const std::string& name : words.weekday_names[day]) {
      Add(name, static_cast<int>(day), &weekdays_);
    }
  }
  // AM/PM words are added only when both are non-empty, so a locale with just one of them reads
  // neither.
  if (!words.am.empty() && !words.pm.empty()) {
    Add(words.am, 0, &am_pm_);
    Add(words.pm, 1, &am_pm_);
  }
  for (std::size_t era = 0; era < eras_.size(); ++era) {
    Add(eras_[era].name, static_cast<int>(era), &era_names_);
  }
}

// A name that fails to fold, or folds to nothing, is dropped. The size check keeps a lone "." from
// also being added as an empty name.
void LocaleVocabulary::Add(std::string_view name, int number, NameList* list) const {
  std::u32string folded;
  if (!folder_.Fold(name, &folded) || folded.empty()) return;
  if (folded.front() >= U'0' && folded.front() <= U'9') {
    list->digit_starts[folded.front() - U'0'] = true;
  }
  list->names.emplace_back(folded, number);
  if (folded.size() > 1 && folded.back() == U'.') {
    folded.pop_back();
    list->names.emplace_back(std::move(folded), number);
  }
}

int LocaleVocabulary::Match(FormStep step, std::string_view text, std::size_t position,
                            std::size_t* length) const {
  // Any step other than the three named here uses the AM/PM list.
  const NameList& list = step == FormStep::kMonthName     ? months_
                         : step == FormStep::kWeekdayName ? weekdays_
                         : step == FormStep::kEraName     ? era_names_
                                                          : am_pm_;
  // Most texts hold numbers where a form has a name: a digit that no name
  // starts with is refused at once. (A digit is itself in every codeset and
  // in any case; some names do start with one, such as "1月".)
  if (position < text.size() && base::IsAsciiDigit(text[position]) &&
      !list.digit_starts[static_cast<std::size_t>(text[position] - '0')]) {
    *length = 0;
    return -1;
  }
  // The text's characters are folded once each, as far as the names reach,
  // rather than once for every name: folding is a call into the C library.
  FoldedText folded(folder_, text, position);
  int found = -1;
  std::size_t longest = 0;
  for (const auto& [name, number] : list.names) {
    std::size_t end = 0;
    // `end` is a byte index into the whole text, hence the subtraction. Only a strictly longer
    // match replaces the one found, so between names of equal length the first added wins; with
    // none, length is 0 and -1 is returned.
    if (folded.StartsWith(name, &end) && end - position > longest) {
      longest = end - position;
      found = number;
    }
  }
  *length = longest;
  return found;
}

LocaleVocabulary::FoldedText::FoldedText(const platform::CaseFolder& folder,
                                         std::string_view text, std::size_t position)
    : folder_(folder), text_(text), position_(position) {}

bool LocaleVocabulary::FoldedText::StartsWith(std::u32string_view name,
                                              std::size_t* end) {
  std::size_t at = position_;
  for (std::size_t k = 0; k < name.size(); ++k) {
    char32_t actual = 0;
    // A character already folded for an earlier name is reused with the byte after it, so the
    // position moves on without calling the folder.
    if (k < count_) {
      actual = characters_[k];
      at = ends_[k];
    } else {
      const std::size_t used = folder_.ReadFolded(text_, at, &actual);
      // Zero bytes used means no character could be read there, such as at the end of the text,
      // and the name does not match.
      if (used == 0) return false;
      at += used;
      // Only the next character in order is kept, and at most kAhead of them; past that, each name
      // folds the rest of the text again.
      if (k == count_ && count_ < kAhead) {
        characters_[count_] = actual;
        ends_[count_] = at;
        ++count_;
      }
    }
    if (actual != name[k]) return false;
  }
  *end = at;
  return true;
}

int LocaleVocabulary::MatchDigits(std::string_view text, std::size_t position,
                                  std::size_t most, std::size_t* length) const {
  int found = -1;
  std::size_t longest = 0;
  for (std::size_t number = 0; number < digits_.size(); ++number) {
    const std::string& digits = digits_[number];
    // A digit string is taken only if longer than the best so far and within `most` bytes, so
    // between strings of equal length the lower number wins and an empty string never matches;
    // substr stops at the end of the text, so a string running past it just compares unequal.
    if (digits.size() > longest && digits.size() <= most &&
        text.substr(position, digits.size()) == digits) {
      longest = digits.size();
      found = static_cast<int>(number);
    }
  }
  *length = longest;
  return found;
}

}  // namespace datetimelib::locale
