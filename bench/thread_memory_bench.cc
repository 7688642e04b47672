// Resident memory that threads hold once each has used local time and a
// locale: the library shares its compiled zones and locales, so a thread keeps
// only its front. 200 threads each do the work, then wait while the process's
// resident set is read; the counter kB_per_thread is the growth over the
// threads. glibc's row is the same threads calling localtime_r and strftime.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "AdDateTime.h"
#include "inputs.h"

namespace {

constexpr int kThreads = 200;

double ResidentKilobytes() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         1024.0;
}

template <typename Work>
double KilobytesPerThread(Work work) {
  std::mutex mutex;
  std::condition_variable changed;
  int ready = 0;
  bool release = false;
  const double before = ResidentKilobytes();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      work(bench::GetInputs().counts[bench::At(static_cast<std::size_t>(t))]);
      std::unique_lock<std::mutex> lock(mutex);
      ++ready;
      changed.notify_all();
      changed.wait(lock, [&] { return release; });
    });
  }
  double after = 0;
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return ready == kThreads; });
    after = ResidentKilobytes();
    release = true;
  }
  changed.notify_all();
  for (std::thread& thread : threads) thread.join();
  return (after - before) / kThreads;
}

template <typename Work>
void MeasureThreads(benchmark::State& state, Work work) {
  work(bench::GetInputs().counts[0]);  // what the process shares is made first
  double kilobytes = 0;
  for (auto _ : state) kilobytes = KilobytesPerThread(work);
  state.counters["kB_per_thread"] = kilobytes;
}

void BM_ThreadMemory_Datetimelib(benchmark::State& state) {
  MeasureThreads(state, [](std::int32_t count) {
    const AdDateTime value{AdTime(count)};
    benchmark::DoNotOptimize(value.GetHour());
    benchmark::DoNotOptimize(value.Format("%c"));
  });
}
BENCHMARK(BM_ThreadMemory_Datetimelib)->Iterations(3)->UseRealTime();

void BM_ThreadMemory_Glibc(benchmark::State& state) {
  MeasureThreads(state, [](std::int32_t count) {
    const time_t t = count;
    std::tm fields;
    localtime_r(&t, &fields);
    char text[128];
    benchmark::DoNotOptimize(std::strftime(text, sizeof text, "%c", &fields));
  });
}
BENCHMARK(BM_ThreadMemory_Glibc)->Iterations(3)->UseRealTime();

}  // namespace
