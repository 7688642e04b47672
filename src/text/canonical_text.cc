#include "text/canonical_text.h"

#include "base/ascii.h"
#include "base/decimal.h"

namespace datetimelib::text {
namespace {

// The number written by `count` (at most 4) digits at `text`; -1 if any is not
// a digit.
int Digits(const char* text, std::size_t count) {
  const base::Decimal read = base::ReadDecimal({text, count});
  return read.length == count ? static_cast<int>(read.value) : -1;
}

}  // namespace

bool ReadCanonical(std::string_view text, civil::DateTimeFields* out) {
  if (text.size() < kCanonicalLength) return false;
  const char* p = text.data();
  if (p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':') {
    return false;
  }
  for (std::size_t i = kCanonicalLength; i < text.size(); ++i) {
    if (!base::IsAsciiBlank(text[i])) return false;
  }
  civil::DateTimeFields fields;
  fields.year = Digits(p, 4);
  fields.month = Digits(p + 5, 2);
  fields.day = Digits(p + 8, 2);
  fields.hour = Digits(p + 11, 2);
  fields.minute = Digits(p + 14, 2);
  fields.second = Digits(p + 17, 2);
  if (!civil::IsPossibleDateTime(fields)) return false;  // a -1 fails here too
  *out = fields;
  return true;
}

}  // namespace datetimelib::text
