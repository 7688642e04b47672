#include "locale/locale_vocabulary.h"

namespace datetimelib::locale {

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
  if (!words.am.empty() && !words.pm.empty()) {
    Add(words.am, 0, &am_pm_);
    Add(words.pm, 1, &am_pm_);
  }
  for (std::size_t era = 0; era < eras_.size(); ++era) {
    Add(eras_[era].name, static_cast<int>(era), &era_names_);
  }
}

void LocaleVocabulary::Add(std::string_view name, int number, NameList* list) const {
  std::u32string folded;
  if (!folder_.Fold(name, &folded) || folded.empty()) return;
  list->emplace_back(folded, number);
  if (folded.size() > 1 && folded.back() == U'.') {
    folded.pop_back();
    list->emplace_back(std::move(folded), number);
  }
}

int LocaleVocabulary::Match(FormStep step, std::string_view text, std::size_t position,
                            std::size_t* length) const {
  const NameList& list = step == FormStep::kMonthName     ? months_
                         : step == FormStep::kWeekdayName ? weekdays_
                         : step == FormStep::kEraName     ? era_names_
                                                          : am_pm_;
  int found = -1;
  std::size_t longest = 0;
  for (const auto& [name, number] : list) {
    std::size_t end = position;
    bool same = true;
    for (const char32_t expected : name) {
      char32_t actual = 0;
      const std::size_t used = folder_.ReadFolded(text, end, &actual);
      if (used == 0 || actual != expected) {
        same = false;
        break;
      }
      end += used;
    }
    if (same && end - position > longest) {
      longest = end - position;
      found = number;
    }
  }
  *length = longest;
  return found;
}

int LocaleVocabulary::MatchDigits(std::string_view text, std::size_t position,
                                  std::size_t most, std::size_t* length) const {
  int found = -1;
  std::size_t longest = 0;
  for (std::size_t number = 0; number < digits_.size(); ++number) {
    const std::string& digits = digits_[number];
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
