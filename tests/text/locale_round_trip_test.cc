// What a locale writes reads back in that locale, and a zone named in the text
// picks the reading of its local time.
#include "support/locale_round_trip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AdDateTime.h"
#include "locale/locale_ids.h"
#include "support/env_guard.h"
#include "support/test_locales.h"
#include "support/tz_guard.h"
#include "support/value_text.h"

namespace {

using datetimelib::testing::EnvGuard;
using datetimelib::testing::FieldsAtOnceText;
using datetimelib::testing::FieldsByGetterText;
using datetimelib::testing::FirstRoundTripFailure;
using datetimelib::testing::LocaleForm;
using datetimelib::testing::ThreadLocale;
using datetimelib::testing::TzGuard;

TEST(LocaleRoundTrip, EveryIdentifierReadsBackItsThreeForms) {
  DATETIMELIB_NEED_TEST_LOCALES();
  TzGuard tz("America/New_York");
  std::string named;  // each identifier that names a locale, and that locale
  for (std::uint32_t id = 0; id < 0x10000; ++id) {
    const char* name = datetimelib::locale::LanguageRegionName(id);
    if (name == nullptr) continue;
    named += (named.empty() ? "" : " ") + std::to_string(id) + " " + name;
    ThreadLocale thread((std::string(name) + ".UTF-8").c_str());
    ASSERT_TRUE(thread.ok()) << name << " was not compiled for the tests";
    EXPECT_EQ(FirstRoundTripFailure([id](const AdDateTime& value, LocaleForm form) {
                return value.Format(form, id);
              }),
              "")
        << name;
  }
  EXPECT_EQ(named,
            "1025 ar_SA 1026 bg_BG 1027 ca_ES 1028 zh_TW 1029 cs_CZ 1030 da_DK 1031 "
            "de_DE 1032 el_GR 1033 en_US 1034 es_ES 1035 fi_FI 1036 fr_FR 1037 he_IL "
            "1038 hu_HU 1039 is_IS 1040 it_IT 1041 ja_JP 1042 ko_KR 1043 nl_NL 1044 "
            "nb_NO 1045 pl_PL 1046 pt_BR 1048 ro_RO 1049 ru_RU 1050 hr_HR 1051 sk_SK "
            "1053 sv_SE 1054 th_TH 1055 tr_TR 1058 uk_UA 1060 sl_SI 1061 et_EE 1062 "
            "lv_LV 1063 lt_LT 1081 hi_IN 2052 zh_CN 2055 de_CH 2057 en_GB 2058 es_MX "
            "2060 fr_BE 2064 it_CH 2067 nl_BE 2070 pt_PT 3076 zh_HK 3079 de_AT 3081 "
            "en_AU 3082 es_ES 3084 fr_CA 4105 en_CA 4108 fr_CH 5129 en_NZ 6153 en_IE");
}

// Read by ParseDateTimeGMT rather than in a zone: an offset in the text moves the
// fields to UTC, and the count must stay within the range; an abbreviation
// other than GMT or UTC is refused.
constexpr const char* kAsUtc = "UTC";

// 01:30 on 2004-10-31 in New York is 1099200600 (EDT, -0400) and 1099204200
// (EST, -0500); 01:45 on 2010-04-04 at Lord Howe, where the clocks go back half
// an hour, is 1270305900 (+11) and 1270307700 (+1030). Whatever the reading,
// all fields at once are what the getters answer one by one.
TEST(NamedZone, PicksTheReadingOfALocalTime) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const struct {
    const char* tz;  // or kAsUtc
    const char* locale;
    const char* text;
    std::int64_t seconds;  // -1: refused, the count kept
  } rows[] = {
      {"America/New_York", "en_US", "Sun 31 Oct 2004 01:30:00 AM EDT", 1099200600},
      {"America/New_York", "en_US", "Sun 31 Oct 2004 01:30:00 AM EST", 1099204200},
      {"America/New_York", "en_US", "Sun 31 Oct 2004 01:30:00 AM EST  ", 1099204200},
      {"America/New_York", "en_US", "Sun 31 Oct 2004 01:30:00 AM", 1099200600},
      // The first second of each period after a change, read in that period.
      {"America/New_York", "en_US", "Sun 31 Oct 2004 01:00:00 AM EST", 1099202400},
      {"America/New_York", "en_US", "Sun 04 Apr 2004 03:00:00 AM EDT", 1081062000},
      {"America/New_York", "en_US", "Sun 31 Oct 2004 01:30:00 AM PST", -1},
      {"America/New_York", "en_US", "Sun 04 Jan 2004 01:30:00 AM EDT", -1},
      {"America/New_York", "nb_NO", "31. okt. 2004 kl. 01.30 -0500", 1099204200},
      {"America/New_York", "nb_NO", "31. okt. 2004 kl. 01.30 -0300", -1},
      {"Australia/Lord_Howe", "en_US", "Sun 04 Apr 2010 01:45:00 AM +1030", 1270307700},
      // A time alone has no date to hold the zone against: one the zone's rule
      // names keeps the usual reading, on 1970-01-01.
      {"America/New_York", "nb_NO", "kl. 04.05 -0400", 32700},
      {"America/New_York", "nb_NO", "kl. 04.05 +0100", -1},
      {"Pacific/Kwajalein", "nb_NO", "kl. 04.05 -1200", 57900},  // +11 until 1969-10
      {kAsUtc, "nb_NO", "31. okt. 2004 kl. 01.30 -0500", 1099204200},
      {kAsUtc, "nb_NO", "01. jan. 2004 kl. 10.00 +0530", 1072931400},
      {kAsUtc, "nb_NO", "01. jan. 1970 kl. 00.30 +0100", -1},  // 23:30 UTC
      {kAsUtc, "en_US", "Sun 31 Oct 2004 06:30:00 AM GMT", 1099204200},
      {kAsUtc, "nb_NO", "18. jan. 2038 kl. 22.59 -0100", 2147471940},
      {kAsUtc, "nb_NO", "18. jan. 2038 kl. 23.00 -0100", -1},  // 2038-01-19 UTC
      {kAsUtc, "en_US", "Sun 31 Oct 2004 01:30:00 AM EST", -1},
      // A second 60 reads only where the zone inserts that second.
      {"right/UTC", "en_US", "2016-12-31 23:59:60", 1483228826},
      {"right/UTC", "en_US", "2016-12-30 23:59:60", -1},
      {"UTC", "en_US", "2016-12-31 23:59:60", -1},
  };
  for (const auto& row : rows) {
    TzGuard tz(row.tz == kAsUtc ? "America/New_York" : row.tz);
    ThreadLocale thread((std::string(row.locale) + ".UTF-8").c_str());
    AdDateTime value(AdTime(1234567890));
    const int read = row.tz == kAsUtc ? value.ParseDateTimeGMT(row.text)
                                      : value.ParseDateTime(row.text);
    EXPECT_EQ(read, row.seconds != -1 ? 1 : 0) << row.text;
    EXPECT_EQ(value.GetCTime().GetTime(), row.seconds != -1 ? row.seconds : 1234567890)
        << row.text;
    EXPECT_EQ(FieldsAtOnceText(value), FieldsByGetterText(value)) << row.text;
  }
}

// The reader in a named locale answers what the thread's reader answers on a
// thread set to that locale, whatever the calling thread's own locale is: each
// form the writer gives in one locale, read in another, or in its own (where the
// C interface test holds de_DE, en_US and fr_FR to the count written).
TEST(LocaleRoundTrip, NamedLocaleReadsAsTheThreadLocale) {
  DATETIMELIB_NEED_TEST_LOCALES();
  TzGuard tz("America/New_York");
  const EnvGuard user("LC_ALL", "ja_JP.UTF-8");
  // `thread_of_read` is the thread locale that reading in `read_in` stands for;
  // "" the process's.
  const auto expect_same = [](const std::string& text, std::uint32_t flags,
                              std::uint32_t read_in, const char* thread_of_read) {
    AdDateTime expected(AdTime(7)), named(AdTime(7));
    {
      ThreadLocale thread(thread_of_read[0] != '\0' ? thread_of_read : "C");
      if (thread_of_read[0] == '\0') uselocale(LC_GLOBAL_LOCALE);
      expected.ParseDateTime(text.c_str());
    }
    ThreadLocale other("sv_SE.UTF-8");
    const int read = named.ParseDateTime(text.c_str(), flags, read_in);
    EXPECT_EQ(read, expected.IsValid() ? 1 : 0) << text;
    EXPECT_EQ(named.GetStatus(), expected.GetStatus()) << read_in << " " << text;
    EXPECT_EQ(named.GetCTime().GetTime(), expected.GetCTime().GetTime()) << text;
  };
  const struct {
    std::uint32_t written_in, read_in;
    const char* thread_of_read;
  } rows[] = {
      {1049, 1049, "ru_RU.UTF-8"},
      {1031, 1036, "fr_FR.UTF-8"},
      {1033, 2057, "en_GB.UTF-8"},
      {1024, 1024, "ja_JP.UTF-8"},
      {1041, 2048, ""},
      {1031, 127, "C"},
      {1041, 4242, "C"},  // unknown: "C", as the writer takes it
  };
  const AdDateTime written(AdTime(1053194589));  // 2003-05-17 14:03:09 in New York
  for (const auto& row : rows) {
    for (const std::uint32_t flags : {0U, 1U, 2U})
      expect_same(written.Format(flags, row.written_in), flags, row.read_in,
                  row.thread_of_read);
  }
  // A fraction of a second is dropped on a second reading; other trailing bytes
  // are not.
  for (const char* text : {"2003-05-17 14:03:09.75", "2003-05-17 14:03:09x5"})
    expect_same(text, 0, 1031, "de_DE.UTF-8");
}

// The thread's reader follows its locale through every way it changes: to
// another locale with uselocale, with setlocale on a thread that has none of its
// own, and to another locale made where a freed one was. de_DE reads
// "17.05.2003" and fr_FR "17/05/2003", each refusing the other; "MÄRZ" is
// de_DE's "März" only under UTF-8's case rules.
TEST(LocaleRoundTrip, ThreadReaderFollowsLocaleChanges) {
  DATETIMELIB_NEED_TEST_LOCALES();
  TzGuard tz("UTC");
  std::string seen;
  const auto read = [&seen] {
    for (const char* text : {"17.05.2003", "17/05/2003", "17. MÄRZ 2003"}) {
      AdDateTime value;
      seen += std::to_string(value.ParseDateTime(text));
    }
    seen += " ";
  };
  {
    ThreadLocale de("de_DE.UTF-8");
    read();
    ThreadLocale fr("fr_FR.UTF-8");
    read();
  }
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
    ASSERT_NE(setlocale(LC_ALL, name), nullptr) << name;
    read();
  }
  // Freed and made anew: the new locale object often takes the old one's
  // address; either way it must read as itself.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}) {
    const locale_t made = newlocale(LC_ALL_MASK, name, nullptr);
    ASSERT_NE(made, nullptr) << name;
    uselocale(made);
    read();
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(made);
  }
  // One category taken from another locale: the time words (the same character
  // types), or the character types (the same time words).
  const locale_t fr = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", nullptr);
  const locale_t de_time = newlocale(LC_TIME_MASK, "de_DE.UTF-8", duplocale(fr));
  const locale_t de = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
  const locale_t c_ctype = newlocale(LC_CTYPE_MASK, "C", duplocale(de));
  ASSERT_TRUE(fr != nullptr && de_time != nullptr && de != nullptr && c_ctype != nullptr);
  for (const locale_t made : {fr, de_time, de, c_ctype}) {
    uselocale(made);
    read();
  }
  uselocale(LC_GLOBAL_LOCALE);
  for (const locale_t made : {fr, de_time, de, c_ctype}) freelocale(made);
  EXPECT_EQ(seen, "101 010 101 010 000 101 010 101 010 101 101 100 ");
}

}  // namespace
