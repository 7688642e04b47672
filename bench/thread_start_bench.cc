// What a fresh thread pays for its first call: compiled zones and locales are
// shared by the process, so a thread's first breakdown, first read of a locale
// form and first write in a locale should cost little more than a later call.
// Each iteration starts a thread and times its first call inside it: starting a
// thread costs tens of microseconds on a virtual machine, and varies by more than
// what is measured here. The empty thread's row times nothing, as a check of the
// clock's own cost.
//
// Run with LC_ALL=C.UTF-8 (ratio_table.py does): identifier 1024 then opens a
// locale compiled by localedef, which every machine has.
#include <benchmark/benchmark.h>
#include <locale.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "AdDateTime.h"
#include "inputs.h"

namespace {

using bench::At;
using bench::GetInputs;

// Times work(count) as the first thing a fresh thread does.
template <typename Work>
void StartThreads(benchmark::State& state, Work work) {
  std::size_t i = 0;
  for (auto _ : state) {
    double seconds = 0;
    std::thread(
        [&seconds, &work](std::int32_t count) {
          const auto start = std::chrono::steady_clock::now();
          work(count);
          seconds =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                  .count();
        },
        GetInputs().counts[At(i++)])
        .join();
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ThreadStart_Empty(benchmark::State& state) {
  StartThreads(state, [](std::int32_t count) { benchmark::DoNotOptimize(count); });
}
BENCHMARK(BM_ThreadStart_Empty)->Iterations(2000)->UseManualTime();

void BM_ThreadStart_Datetimelib(benchmark::State& state) {
  StartThreads(state, [](std::int32_t count) {
    benchmark::DoNotOptimize(AdDateTime(AdTime(count)).GetHour());
  });
}
BENCHMARK(BM_ThreadStart_Datetimelib)->Iterations(2000)->UseManualTime();

void BM_ThreadStart_LocaltimeR(benchmark::State& state) {
  StartThreads(state, [](std::int32_t count) {
    const time_t t = count;
    std::tm fields;
    benchmark::DoNotOptimize(localtime_r(&t, &fields));
  });
}
BENCHMARK(BM_ThreadStart_LocaltimeR)->Iterations(2000)->UseManualTime();

// The thread's locale is C.UTF-8, installed with uselocale; the texts are its
// own date and time form, so the locale's forms are needed.
void BM_ThreadParse_Datetimelib(benchmark::State& state) {
  static const locale_t c_utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (const std::tm& fields : GetInputs().local_fields) {
      char text[64];
      all.emplace_back(text, std::strftime(text, sizeof text, "%x %X", &fields));
    }
    return all;
  }();
  StartThreads(state, [](std::int32_t count) {
    if (c_utf8 != nullptr) uselocale(c_utf8);
    AdDateTime reader;
    benchmark::DoNotOptimize(
        reader.ParseDateTime(texts[At(static_cast<std::size_t>(count))].c_str()));
  });
}
BENCHMARK(BM_ThreadParse_Datetimelib)->Iterations(2000)->UseManualTime();

void BM_ThreadFormatInLocale_Datetimelib(benchmark::State& state) {
  StartThreads(state, [](std::int32_t count) {
    benchmark::DoNotOptimize(
        AdDateTime(AdTime(count))
            .Format(AdDateTime::dateAndTime, AdDateTime::userDefaultLocale));
  });
}
BENCHMARK(BM_ThreadFormatInLocale_Datetimelib)->Iterations(2000)->UseManualTime();

}  // namespace
