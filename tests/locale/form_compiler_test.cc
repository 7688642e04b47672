// Which of a locale's patterns give a reading form, and the steps they give.
#include "locale/form_compiler.h"

#include <gtest/gtest.h>

namespace {

using datetimelib::locale::CompileForm;
using datetimelib::locale::ZoneSteps;

// Flags are passed over; a date needs year, month and day, a time hours and
// minutes, a weekday a date, %p a locale with AM/PM words.
TEST(CompileForm, OnlyWholeDatesAndTimes) {
  datetimelib::platform::LangInfo words;
  const auto compiles = [&words](const char* pattern) {
    return CompileForm(pattern, words, {}).has_value();
  };
  EXPECT_TRUE(compiles("%-d.%_m.%Y"));
  EXPECT_TRUE(compiles("%0d.%^m.%#Y"));
  EXPECT_TRUE(compiles("%a %d %b %Y"));
  for (const char* pattern : {"%m/%Y %H:%M", "%d.%Y %H:%M", "%d.%m.%Y %M:%S", "%d %H",
                              "%H", "%a %H:%M", "%a %A %d.%m.%Y", "%I:%M", "%I:%M %p"}) {
    EXPECT_FALSE(compiles(pattern)) << pattern;
  }
  words.am = "AM";  // both words or none
  EXPECT_FALSE(compiles("%I:%M %p"));
  words.pm = "PM";
  EXPECT_TRUE(compiles("%I:%M %p"));
  EXPECT_FALSE(compiles("%I:%M %p %p"));
  // Patterns may refer to patterns, three deep as %c, %X and %r here.
  words.date_form = "%d.%m.%Y";
  words.time_form = "%r";
  words.date_time_form = "%x %X";
  words.time_form_12h = "%I:%M:%S %p";
  EXPECT_TRUE(compiles("%c"));
  words.date_form = "%x";  // refers to itself
  EXPECT_FALSE(compiles("%x"));
  // A century goes with a year in it; a form reads one zone at most.
  EXPECT_TRUE(compiles("%C%y-%m-%d"));
  EXPECT_FALSE(compiles("%C %Y-%m-%d"));
  EXPECT_FALSE(compiles("%d.%m.%Y %H:%M %H:%M"));
  const auto read_zones = [&words](const char* pattern) {
    return CompileForm(pattern, words, {}, {ZoneSteps::kRead}).has_value();
  };
  EXPECT_TRUE(read_zones("%H:%M %z"));
  EXPECT_FALSE(read_zones("%H:%M %z %Z"));
}

// Patterns that compile to the steps of another: blanks at either end of a
// pattern are no steps, and a zone left out goes with the blank that separates
// it, the one before it, or the one after it where none comes before.
TEST(CompileForm, EndBlanksAndZonesLeftOutAreNoSteps) {
  const datetimelib::platform::LangInfo words;
  const struct {
    const char* pattern;
    const char* same_as;
  } cases[] = {
      {"  %H:%M", "%H:%M"},
      {"%n%H:%M%t", "%H:%M"},
      {" \t%H:%M  ", "%H:%M"},
      {"%H:%M %Z", "%H:%M"},
      {"%Z %H:%M", "%H:%M"},
      {"%H:%M %z/%d.%m.%Y", "%H:%M/%d.%m.%Y"},
      {"%H:%M/%Z %d.%m.%Y", "%H:%M/%d.%m.%Y"},
      {"%H:%M/%Z %n%d.%m.%Y", "%H:%M/%n%d.%m.%Y"},  // only the one blank
  };
  for (const auto& c : cases) {
    const auto form = CompileForm(c.pattern, words, {}, {ZoneSteps::kLeaveOut});
    const auto expected = CompileForm(c.same_as, words, {});
    ASSERT_TRUE(form && expected) << c.pattern;
    EXPECT_TRUE(*form == *expected) << c.pattern;
  }
}

}  // namespace
