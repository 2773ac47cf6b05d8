// One sampling pass of the worker (network, processors, drives, timing) over
// a fake platform: the cost of our own rules and bookkeeping per frame.
#include <benchmark/benchmark.h>

#include "measure/cycle_rules.h"
#include "measure/traffic_sampler.h"
#include "measure/worker.h"
#include "measure/worker_state.h"
#include "support/scoped_config.h"
#include "tests/measure/fake_measure_api.h"
#include "heap_count.h"

namespace {

void BM_SamplingPass(benchmark::State& s) {
  ScopedConfig config;
  config->FPS = 30;
  FakeMeasureApi api;
  api.processors = static_cast<int32_t>(s.range(0));
  api.failAdd = {L"\\Processor(0)\\% Processor Time"};  // the kernel-times source, as under Wine
  api.times.assign(static_cast<size_t>(api.processors), CpuTimes{});
  api.drives = (1u << 2) | (1u << 25);
  api.interfaces = {{{24, false}, 1, 1}, {{6, false}, 10, 10}, {{6, true}, 10, 10}, {{71, false}, 5, 5}};
  WorkerState state;
  WorkerCounters counters;
  StartWorker(state, api, counters, api.drives);
  const long before = HeapAllocations();
  for (auto _ : s) {
    api.Advance(34);  // every pass also collects the drives
    for (CpuTimes& t : api.times) {
      t.kernel += 50;
      t.user += 30;
      t.idle += 40;
    }
    std::lock_guard<RecursiveLock> hold(state.lock);
    SampleTraffic(state, api);
    CollectProcessorUsage(state, counters.processors);
    CollectDriveRates(state, counters.drives);
    AppendCycleTime(state.cycleTimes, 100);
    benchmark::DoNotOptimize(state.cpuSamples.back().data());
  }
  // Expected: the new sample vectors (processors every pass, three for the
  // drives every 100 ms) and now and then a block of the histories' deques.
  s.counters["allocs/pass"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SamplingPass)->Arg(16)->Arg(64);

void BM_SleepLength(benchmark::State& s) {
  uint32_t t = 0;
  for (auto _ : s) benchmark::DoNotOptimize(SleepLength(30, t, t + 7)), ++t;
}
BENCHMARK(BM_SleepLength);

}  // namespace
