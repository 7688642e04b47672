// The paths users take beyond the canonical text: writing and reading a
// locale's own forms, reading in a named locale, all fields of a value at once,
// and the typed forms other than the compact one.
//
// Each locale row is an area of its own (LocaleFormatDe, LocaleParseFr, ...),
// so that the ratio table holds each locale to its target.
#include <langinfo.h>

#include <clocale>
#include <ctime>
#include <string>
#include <vector>

#include "AdDateTime.h"
#include "inputs.h"
#include "peers.h"

namespace {

using bench::At;
using bench::GetInputs;

// The texts of every input in a locale: ours (Format(0, id)) and glibc's
// (strftime_l with the locale's date-time form, D_T_FMT).
struct LocaleTexts {
  std::vector<std::string> ours;
  std::vector<std::string> glibc;
};

LocaleTexts TextsIn(std::uint32_t identifier, locale_t locale) {
  LocaleTexts texts;
  for (const std::int32_t count : GetInputs().counts) {
    texts.ours.push_back(AdDateTime(AdTime(count)).Format(0, identifier));
    const time_t t = count;
    std::tm fields;
    localtime_r(&t, &fields);
    char text[256];
    const std::size_t length =
        strftime_l(text, sizeof text, nl_langinfo_l(D_T_FMT, locale), &fields, locale);
    texts.glibc.emplace_back(text, length);
  }
  return texts;
}

// A locale opened once for the process and kept.
locale_t Opened(const char* name) { return newlocale(LC_ALL_MASK, name, nullptr); }

void FormatDatetimelib(benchmark::State& state, std::uint32_t identifier) {
  const auto& counts = GetInputs().counts;
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AdDateTime(AdTime(counts[At(i++)])).Format(0, identifier));
  }
  state.SetItemsProcessed(state.iterations());
}

void FormatGlibc(benchmark::State& state, const char* name) {
  const locale_t locale = Opened(name);
  if (locale == nullptr) return state.SkipWithError("locale not installed");
  const auto& counts = GetInputs().counts;
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  for (auto _ : state) {
    const time_t t = counts[At(i++)];
    std::tm fields;
    localtime_r(&t, &fields);
    char text[256];
    benchmark::DoNotOptimize(
        strftime_l(text, sizeof text, nl_langinfo_l(D_T_FMT, locale), &fields, locale));
    benchmark::DoNotOptimize(text);
  }
  freelocale(locale);
  state.SetItemsProcessed(state.iterations());
}

// ParseDateTime on a thread whose locale uselocale set, of what Format(0, id)
// writes in it.
void ParseDatetimelib(benchmark::State& state, std::uint32_t identifier,
                      const char* name) {
  const locale_t locale = Opened(name);
  if (locale == nullptr) return state.SkipWithError("locale not installed");
  const LocaleTexts texts = TextsIn(identifier, locale);
  const locale_t before = uselocale(locale);
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  AdDateTime value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value.ParseDateTime(texts.ours[At(i++)].c_str()));
  }
  uselocale(before);
  freelocale(locale);
  state.SetItemsProcessed(state.iterations());
}

// strptime_l with D_T_FMT and mktime, of glibc's own text.
void ParseGlibc(benchmark::State& state, std::uint32_t identifier, const char* name) {
  const locale_t locale = Opened(name);
  if (locale == nullptr) return state.SkipWithError("locale not installed");
  const LocaleTexts texts = TextsIn(identifier, locale);
  const char* const form = nl_langinfo_l(D_T_FMT, locale);
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  for (auto _ : state) {
    std::tm fields{};
    strptime_l(texts.glibc[At(i++)].c_str(), form, &fields, locale);
    fields.tm_isdst = -1;
    benchmark::DoNotOptimize(mktime(&fields));
  }
  freelocale(locale);
  state.SetItemsProcessed(state.iterations());
}

// ParseDateTime(text, 0, id) on a thread that keeps the process's locale ("C").
void NamedParseDatetimelib(benchmark::State& state, std::uint32_t identifier,
                           const char* name) {
  const locale_t locale = Opened(name);
  if (locale == nullptr) return state.SkipWithError("locale not installed");
  const LocaleTexts texts = TextsIn(identifier, locale);
  freelocale(locale);
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  AdDateTime value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        value.ParseDateTime(texts.ours[At(i++)].c_str(), 0, identifier));
  }
  state.SetItemsProcessed(state.iterations());
}

#define DATETIMELIB_LOCALE_ROWS(Suffix, identifier, name)                      \
  void BM_LocaleFormat##Suffix##_Datetimelib(benchmark::State& state) {        \
    FormatDatetimelib(state, identifier);                                      \
  }                                                                            \
  DATETIMELIB_BENCHMARK(BM_LocaleFormat##Suffix##_Datetimelib);                \
  void BM_LocaleFormat##Suffix##_LocaltimeStrftimeL(benchmark::State& state) { \
    FormatGlibc(state, name);                                                  \
  }                                                                            \
  DATETIMELIB_BENCHMARK(BM_LocaleFormat##Suffix##_LocaltimeStrftimeL);         \
  void BM_LocaleParse##Suffix##_Datetimelib(benchmark::State& state) {         \
    ParseDatetimelib(state, identifier, name);                                 \
  }                                                                            \
  DATETIMELIB_BENCHMARK(BM_LocaleParse##Suffix##_Datetimelib);                 \
  void BM_LocaleParse##Suffix##_StrptimeLMktime(benchmark::State& state) {     \
    ParseGlibc(state, identifier, name);                                       \
  }                                                                            \
  DATETIMELIB_BENCHMARK(BM_LocaleParse##Suffix##_StrptimeLMktime);             \
  void BM_NamedParse##Suffix##_Datetimelib(benchmark::State& state) {          \
    NamedParseDatetimelib(state, identifier, name);                            \
  }                                                                            \
  DATETIMELIB_BENCHMARK(BM_NamedParse##Suffix##_Datetimelib);                  \
  void BM_NamedParse##Suffix##_StrptimeLMktime(benchmark::State& state) {      \
    ParseGlibc(state, identifier, name);                                       \
  }                                                                            \
  DATETIMELIB_BENCHMARK(BM_NamedParse##Suffix##_StrptimeLMktime);

DATETIMELIB_LOCALE_ROWS(De, 1031, "de_DE.UTF-8")
DATETIMELIB_LOCALE_ROWS(Fr, 1036, "fr_FR.UTF-8")
DATETIMELIB_LOCALE_ROWS(En, 1033, "en_US.UTF-8")
DATETIMELIB_LOCALE_ROWS(Ja, 1041, "ja_JP.UTF-8")
DATETIMELIB_LOCALE_ROWS(Ru, 1049, "ru_RU.UTF-8")

// Reading de_DE's form on a thread without a locale of its own, the process's
// set with setlocale, against the same under uselocale (BM_LocaleParseDe). One
// thread only: setlocale is not to be called while other threads run.
void BM_SetlocaleParseDe_Datetimelib(benchmark::State& state) {
  const locale_t locale = Opened("de_DE.UTF-8");
  if (locale == nullptr) return state.SkipWithError("locale not installed");
  const LocaleTexts texts = TextsIn(1031, locale);
  freelocale(locale);
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  std::size_t i = 0;
  AdDateTime value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value.ParseDateTime(texts.ours[At(i++)].c_str()));
  }
  std::setlocale(LC_ALL, before.c_str());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetlocaleParseDe_Datetimelib)->UseRealTime();

void BM_LocalFields_Datetimelib(benchmark::State& state) {
  const auto& counts = GetInputs().counts;
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AdDateTime(AdTime(counts[At(i++)])).GetLocalFields());
  }
  state.SetItemsProcessed(state.iterations());
}
DATETIMELIB_BENCHMARK(BM_LocalFields_Datetimelib);

#if DATETIMELIB_BENCH_ABSEIL
void BM_LocalFields_Abseil(benchmark::State& state) {
  const auto& counts = GetInputs().counts;
  const absl::TimeZone& zone = bench::AbseilZone();
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  for (auto _ : state) {
    const absl::TimeZone::CivilInfo info =
        zone.At(absl::FromUnixSeconds(counts[At(i++)]));
    benchmark::DoNotOptimize(info.cs);
    benchmark::DoNotOptimize(absl::GetWeekday(info.cs));
    benchmark::DoNotOptimize(absl::GetYearDay(info.cs));
  }
  state.SetItemsProcessed(state.iterations());
}
DATETIMELIB_BENCHMARK(BM_LocalFields_Abseil);
#endif

#if DATETIMELIB_BENCH_DATE
void BM_LocalFields_Date(benchmark::State& state) {
  const auto& counts = GetInputs().counts;
  const date::time_zone* zone = bench::DateZone();
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 1000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::DateBreakdown(zone, counts[At(i++)]));
  }
  state.SetItemsProcessed(state.iterations());
}
DATETIMELIB_BENCHMARK(BM_LocalFields_Date);
#endif

// Typed forms other than the compact one: a weekday and a time, and a keyword
// with a time. Both depend on today's date, read from the clock at each call.
void TypedDatetimelib(benchmark::State& state, const char* text) {
  AdDateTime value;
  for (auto _ : state) {
    value.ParseTolvaneDateTime(text);
    benchmark::DoNotOptimize(value.GetCTime().GetTime());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TypedWeekday_Datetimelib(benchmark::State& state) {
  TypedDatetimelib(state, "Fri.09:00");
}
DATETIMELIB_BENCHMARK(BM_TypedWeekday_Datetimelib);

void BM_TypedKeyword_Datetimelib(benchmark::State& state) {
  TypedDatetimelib(state, "yesterday.14:30");
}
DATETIMELIB_BENCHMARK(BM_TypedKeyword_Datetimelib);

}  // namespace
