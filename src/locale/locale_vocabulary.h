// A locale's vocabulary for reading: its month and weekday names, its AM/PM
// words, its eras and its own digits, each taken from the locale's texts once.
//
// Names are compared in any case, folded with the locale's own character types
// ("MÄRZ" reads as "märz"), and an abbreviation ending in "." also reads
// without it ("janv." and "janv").
#ifndef DATETIMELIB_LOCALE_LOCALE_VOCABULARY_H_
#define DATETIMELIB_LOCALE_LOCALE_VOCABULARY_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "locale/eras.h"
#include "locale/reading_form.h"
#include "platform/case_folding.h"
#include "platform/langinfo.h"

namespace datetimelib::locale {

class LocaleVocabulary {
 public:
  // `folder` folds in the locale the words come from; it must outlive this.
  LocaleVocabulary(const platform::LangInfo& words, const platform::CaseFolder& folder);

  // The longest name that `step` (kMonthName, kWeekdayName, kAmPm or kEraName)
  // reads at `text[position]`: its number (1 == January; 0 == Sunday; 0 AM,
  // 1 PM; the index of the era), and the bytes it takes in `*length`; -1 when
  // none is there.
  int Match(FormStep step, std::string_view text, std::size_t position,
            std::size_t* length) const;

  // The number 0..99 that the locale's own digits write at `text[position]`
  // in at most `most` bytes, the longest, and the bytes it takes; -1 when none
  // is there.
  int MatchDigits(std::string_view text, std::size_t position, std::size_t most,
                  std::size_t* length) const;

  // The eras that parse, in the locale's order.
  const std::vector<Era>& eras() const { return eras_; }

 private:
  struct NameList {
    std::vector<std::pair<std::u32string, int>> names;  // lowered name, number
    bool digit_starts[10] = {};                         // a name starts with that digit
  };

  // The characters of a text from a position on, folded as they are first
  // asked for and kept, the first kAhead of them, for the next name.
  class FoldedText {
   public:
    FoldedText(const platform::CaseFolder& folder, std::string_view text,
               std::size_t position);
    // Whether the text starts with `name`; `*end` is then the byte after it.
    bool StartsWith(std::u32string_view name, std::size_t* end);

   private:
    static constexpr std::size_t kAhead = 32;  // longer than any month name
    const platform::CaseFolder& folder_;
    std::string_view text_;
    std::size_t position_;
    std::size_t count_ = 0;          // characters kept
    char32_t characters_[kAhead]{};  // folded
    std::size_t ends_[kAhead]{};     // the byte after each
  };

  void Add(std::string_view name, int number, NameList* list) const;

  platform::CaseFolder folder_;
  NameList months_;
  NameList weekdays_;
  NameList am_pm_;
  NameList era_names_;
  std::vector<Era> eras_;
  std::vector<std::string> digits_;  // [n] writes n
};

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_LOCALE_VOCABULARY_H_
