// The escaping of arbitrary bytes in adtime's three output formats, called
// directly: each row is a text and what each format writes of it.
#include "escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  std::string text;
  std::string escaped;           // text and TSV (AppendEscaped)
  std::string json;              // AppendJsonString
  const char* logfmt = nullptr;  // AppendLogfmtValue, where it differs from escaped
};

// Two, three and four bytes; the lowest three- and four-byte forms, the last
// before the surrogates and the last code point.
const std::string kWellFormed =
    "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xe0\xa0\x80\xf0\x90\x80\x80\xed\x9f\xbf"
    "\xf4\x8f\xbf\xbf";

const Row kRows[] = {
    {kWellFormed, kWellFormed, '"' + kWellFormed + '"'},
    // logfmt quotes an empty value, and one with a blank, '=' or '"'.
    {"", "", R"("")", R"("")"},
    {"a b=\"c\xff", "a b=\"c\\xff", R"("a b=\"c\ufffd")", R"("a b=\"c\xff")"},
    // A backslash, then control characters: tab, line feed, return, backspace,
    // form feed, NUL, 0x1f and DEL.
    {std::string("a\\b\t\n\r\b\f\0\x1f\x7f", 11), R"(a\\b\t\n\r\x08\x0c\x00\x1f\x7f)",
     R"("a\\b\t\n\r\b\f\u0000\u001f\u007f")"},
    // Not well-formed, byte by byte: overlong two-, three- and four-byte forms; a
    // surrogate, above U+10FFFF, a lead byte past 0xf4; a stray continuation and
    // sequences cut short before ASCII and at the end.
    {"\xc1\xbf\xe0\x9f\xbf\xf0\x8f\xbf\xbf", R"(\xc1\xbf\xe0\x9f\xbf\xf0\x8f\xbf\xbf)",
     R"("\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd")"},
    {"\xed\xa0\x80\xf4\x90\x80\x80\xf5\x80", R"(\xed\xa0\x80\xf4\x90\x80\x80\xf5\x80)",
     R"("\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd")"},
    {"\x80\xe2\x82x\xf0\x9f\x98", R"(\x80\xe2\x82x\xf0\x9f\x98)",
     R"("\ufffd\ufffd\ufffdx\ufffd\ufffd\ufffd")"},
};

TEST(Escape, EachFormatWritesEveryByteSafely) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(testing::PrintToString(row.text));
    std::string escaped, json, logfmt;
    adtime::AppendEscaped(row.text, &escaped);
    adtime::AppendJsonString(row.text, &json);
    adtime::AppendLogfmtValue(row.text, &logfmt);
    EXPECT_EQ(escaped, row.escaped);
    EXPECT_EQ(json, row.json);
    EXPECT_EQ(logfmt, row.logfmt ? row.logfmt : row.escaped);
  }
}

}  // namespace
