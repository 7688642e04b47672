#include "text/english_names.h"

#include <cstdint>

namespace datetimelib::text {
namespace {

struct Name {
  std::string_view full;
  std::string_view abbreviation;  // the first three letters of `full`
};

// Indexed by month - 1. "May" is its own abbreviation.
constexpr Name kMonths[] = {
    {"January", "Jan"},   {"February", "Feb"}, {"March", "Mar"},    {"April", "Apr"},
    {"May", "May"},       {"June", "Jun"},     {"July", "Jul"},     {"August", "Aug"},
    {"September", "Sep"}, {"October", "Oct"},  {"November", "Nov"}, {"December", "Dec"},
};

// Indexed by weekday, 0 == Sunday.
constexpr Name kWeekdays[] = {
    {"Sunday", "Sun"},   {"Monday", "Mon"}, {"Tuesday", "Tue"},  {"Wednesday", "Wed"},
    {"Thursday", "Thu"}, {"Friday", "Fri"}, {"Saturday", "Sat"},
};

constexpr char FoldAsciiCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Three bytes as one number, ASCII letters folded: the key of an abbreviation.
constexpr std::uint32_t KeyOf(std::string_view three) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(FoldAsciiCase(three[0])))
             << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(FoldAsciiCase(three[1])))
             << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(FoldAsciiCase(three[2])));
}

// Each entry of a table at the place of its abbreviation's key modulo `kSlots`,
// a modulus under which no two abbreviations of the table meet.
template <std::size_t N, std::uint32_t kSlots>
struct NameSlots {
  explicit constexpr NameSlots(const Name (&table)[N]) : entries(), keys() {
    for (auto& entry : entries) entry = -1;
    for (std::size_t i = 0; i < N; ++i) {
      const std::uint32_t key = KeyOf(table[i].abbreviation);
      entries[key % kSlots] = static_cast<int>(i);
      keys[key % kSlots] = key;
    }
  }
  constexpr bool AllApart() const {
    std::size_t used = 0;
    for (const int entry : entries) used += entry >= 0 ? 1 : 0;
    return used == N;
  }
  int entries[kSlots];
  std::uint32_t keys[kSlots];  // the key of each entry's abbreviation
};

constexpr NameSlots<12, 31> kMonthSlots(kMonths);
constexpr NameSlots<7, 15> kWeekdaySlots(kWeekdays);
static_assert(kMonthSlots.AllApart() && kWeekdaySlots.AllApart());

// The index of the entry whose full name or abbreviation the text is; -1 if
// none. Every full name starts with its abbreviation, and no two abbreviations
// of a table are alike, so the text's first three bytes name the one entry it
// can be, found by its key without a search.
template <std::size_t N, std::uint32_t kSlots>
int FindName(const Name (&table)[N], const NameSlots<N, kSlots>& slots,
             std::string_view text) {
  if (text.size() < 3) return -1;
  const std::uint32_t key = KeyOf(text);
  const int entry = slots.entries[key % kSlots];
  if (entry < 0 || slots.keys[key % kSlots] != key) return -1;
  return text.size() == 3 || EqualsIgnoringAsciiCase(
                                 text, table[static_cast<std::size_t>(entry)].full)
             ? entry
             : -1;
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Most bytes are equal: folding is for the others.
    if (a[i] != b[i] && FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
  }
  return true;
}

std::string_view MonthAbbreviation(int month) {
  if (month < 1 || month > 12) return {};
  return kMonths[month - 1].abbreviation;
}

int MonthFromName(std::string_view name) {
  return FindName(kMonths, kMonthSlots, name) + 1;
}

int WeekdayFromName(std::string_view name) {
  return FindName(kWeekdays, kWeekdaySlots, name);
}

}  // namespace datetimelib::text
