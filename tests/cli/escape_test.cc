// The escaping of arbitrary bytes in adtime's three output formats, called
// directly: each row is a text and what each format writes of it.
#include "escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  const char* what;
  std::string text;
  const char* escaped;  // text and TSV (AppendEscaped)
  const char* logfmt;   // AppendLogfmtValue
  const char* json;     // AppendJsonString
};

const Row kRows[] = {
    {"plain", "abc", "abc", "abc", R"("abc")"},
    {"empty", "", "", R"("")", R"("")"},
    {"blank, = and quote", "a b=\"c", "a b=\"c", R"("a b=\"c")", R"("a b=\"c")"},
    {"backslash", "a\\b", R"(a\\b)", R"(a\\b)", R"("a\\b")"},
    {"tab, line feed, return", "\t\n\r", R"(\t\n\r)", R"(\t\n\r)", R"("\t\n\r")"},
    {"backspace, form feed", "\b\f", R"(\x08\x0c)", R"(\x08\x0c)", R"("\b\f")"},
    {"NUL, 0x1f, DEL", std::string("\0\x1f\x7f", 3), R"(\x00\x1f\x7f)", R"(\x00\x1f\x7f)",
     R"("\u0000\u001f\u007f")"},
    {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
     "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
     "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
    {"the last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf",
     "\"\xf4\x8f\xbf\xbf\""},
    {"lowest three- and four-byte forms", "\xe0\xa0\x80\xf0\x90\x80\x80",
     "\xe0\xa0\x80\xf0\x90\x80\x80", "\xe0\xa0\x80\xf0\x90\x80\x80",
     "\"\xe0\xa0\x80\xf0\x90\x80\x80\""},
    {"last before the surrogates", "\xed\x9f\xbf", "\xed\x9f\xbf", "\xed\x9f\xbf",
     "\"\xed\x9f\xbf\""},
    {"stray continuation", "\x80", R"(\x80)", R"(\x80)", R"("\ufffd")"},
    {"overlong two bytes", "\xc1\xbf", R"(\xc1\xbf)", R"(\xc1\xbf)", R"("\ufffd\ufffd")"},
    {"overlong three bytes", "\xe0\x9f\xbf", R"(\xe0\x9f\xbf)", R"(\xe0\x9f\xbf)",
     R"("\ufffd\ufffd\ufffd")"},
    {"overlong four bytes", "\xf0\x8f\xbf\xbf", R"(\xf0\x8f\xbf\xbf)",
     R"(\xf0\x8f\xbf\xbf)", R"("\ufffd\ufffd\ufffd\ufffd")"},
    {"a surrogate", "\xed\xa0\x80", R"(\xed\xa0\x80)", R"(\xed\xa0\x80)",
     R"("\ufffd\ufffd\ufffd")"},
    {"above U+10FFFF", "\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)", R"(\xf4\x90\x80\x80)",
     R"("\ufffd\ufffd\ufffd\ufffd")"},
    {"no lead byte past 0xf4", "\xf5\x80", R"(\xf5\x80)", R"(\xf5\x80)",
     R"("\ufffd\ufffd")"},
    {"cut short before ASCII", "\xe2\x82x", R"(\xe2\x82x)", R"(\xe2\x82x)",
     R"("\ufffd\ufffdx")"},
    {"cut short at the end", "x\xf0\x9f\x98", R"(x\xf0\x9f\x98)", R"(x\xf0\x9f\x98)",
     R"("x\ufffd\ufffd\ufffd")"},
    {"escaped quote in a quoted logfmt value", "\" \xff", "\" \\xff", R"("\" \xff")",
     R"("\" \ufffd")"},
};

TEST(Escape, EachFormatWritesEveryByteSafely) {
  for (const Row& row : kRows) {
    std::string escaped, logfmt, json;
    adtime::AppendEscaped(row.text, &escaped);
    adtime::AppendLogfmtValue(row.text, &logfmt);
    adtime::AppendJsonString(row.text, &json);
    EXPECT_EQ(escaped, row.escaped) << row.what;
    EXPECT_EQ(logfmt, row.logfmt) << row.what;
    EXPECT_EQ(json, row.json) << row.what;
  }
}

}  // namespace
