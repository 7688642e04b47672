// Folder src/base/: small helpers of plain C++ that every folder may use; it
// includes nothing of the project.
//
// ASCII character classes. Those of <cctype> follow the current locale, while
// zone names, rule strings and the digits of a date are ASCII in every locale.
#ifndef DATETIMELIB_BASE_ASCII_H_
#define DATETIMELIB_BASE_ASCII_H_

namespace datetimelib::base {

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks that separate the parts of a date: space and tab.
constexpr bool IsAsciiBlank(char c) { return c == ' ' || c == '\t'; }

constexpr bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace datetimelib::base

#endif  // DATETIMELIB_BASE_ASCII_H_
