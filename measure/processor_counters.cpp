/*
 * Produces one usage sample per call, with the total in slot 0 and processor k in slot k + 1.
 * OpenProcessorCounters chooses the source once: if even one counter cannot be added, every slot
 * switches to kernel times, provided those can be read. Collecting then follows that choice, and
 * with kernel times previousTimes carries the last reading from one call to the next. The caller
 * sets api and processorCount before opening.
 */
#include "measure/processor_counters.h"

#include <string>

#include "diag/logger.h"
#include "measure/cycle_rules.h"
#include "measure/worker_state.h"

namespace {

CpuTimes Sum(const CpuTimes* times, int32_t count) {
  CpuTimes sum;
  for (int32_t i = 0; i < count; ++i) {
    sum.idle += times[i].idle;
    sum.kernel += times[i].kernel;
    sum.user += times[i].user;
  }
  return sum;
}

void FillFromKernelTimes(ProcessorCounters& c, CpuSample& sample) {
  CpuTimes* now = c.currentTimes.data();
  // previousTimes is left alone too, so the next good read covers the whole gap.
  if (!c.api->ReadProcessorTimes(now, c.processorCount)) return;  // every slot stays 0
  const CpuTimes total = Sum(now, c.processorCount);
  // The total is worked out from summed times, not by averaging the rounded percentages of the
  // processors.
  sample[0] = static_cast<float>(BusyPercent(c.previousTimes[0], total));
  c.previousTimes[0] = total;
  for (int32_t k = 0; k < c.processorCount; ++k) {
    sample[k + 1] = static_cast<float>(BusyPercent(c.previousTimes[k + 1], now[k]));
    c.previousTimes[k + 1] = now[k];
  }
}

void FillFromCounters(ProcessorCounters& c, CpuSample& sample) {
  for (size_t i = 0; i < c.queries.size(); ++i) {
    c.api->CollectQuery(c.queries[i]);
    // A fresh value per read: a failed read gives 0, never another counter's value.
    int32_t value = 0;
    if (!c.api->ReadLong(c.counters[i], &value)) value = 0;
    sample[i] = static_cast<float>(value);
  }
}

}  // namespace

int32_t BusyPercent(const CpuTimes& previous, const CpuTimes& current) {
  // The signed difference turns a reading that went backwards into a negative number, which gives
  // 0 below instead of a huge value.
  const int64_t total = static_cast<int64_t>((current.kernel + current.user) - (previous.kernel + previous.user));
  const int64_t idle = static_cast<int64_t>(current.idle - previous.idle);
  if (total <= 0) return 0;
  // Kernel time already contains idle time: kernel +80, user +20 and idle +50 make 50 busy out of
  // 100.
  int64_t busy = total - idle;
  if (busy < 0) busy = 0;
  // Adding half the total rounds to the nearest percent: 2 of 3 gives 201 / 3 = 67, not 66.
  const int64_t percent = (busy * 100 + total / 2) / total;
  return static_cast<int32_t>(percent > 100 ? 100 : percent);
}

bool OpenProcessorCounters(ProcessorCounters& c) {
  const size_t slots = static_cast<size_t>(c.processorCount) + 1;
  // Null slots let CloseProcessorCounters clean up after an open that stopped halfway.
  c.queries.assign(slots, nullptr);
  c.counters.assign(slots, nullptr);
  for (size_t i = 0; i < slots; ++i) {
    if (!c.api->OpenQuery(&c.queries[i])) {
      c.queries[i] = nullptr;
      Logger::Print(L"CPUクエリーをオープンできません。%d", static_cast<int>(i));
      return false;
    }
  }
  bool allAdded = c.api->AddCounter(c.queries[0], L"\\Processor(_Total)\\% Processor Time", &c.counters[0]);
  // Processor time is measured between two collections; this first one sets the starting point.
  c.api->CollectQuery(c.queries[0]);
  for (int32_t k = 0; k < c.processorCount; ++k) {
    // The percent sign is doubled because this path goes through sprintf, unlike the total's path
    // above.
    const std::wstring path = fmt::sprintf(L"\\Processor(%d)\\%% Processor Time", k);
    // The add stands left of && so that it still runs after an earlier one has failed.
    allAdded = c.api->AddCounter(c.queries[k + 1], path.c_str(), &c.counters[k + 1]) && allAdded;
    c.api->CollectQuery(c.queries[k + 1]);
  }

  c.useKernelTimes = false;
  if (!allAdded) {
    c.currentTimes.assign(static_cast<size_t>(c.processorCount), CpuTimes{});
    c.previousTimes.assign(slots, CpuTimes{});
    // If this read fails as well, the counters stay the source, and those that cannot be read show
    // 0.
    if (c.api->ReadProcessorTimes(c.currentTimes.data(), c.processorCount)) {
      c.useKernelTimes = true;
      // Starting from the current times makes the first sample cover the time since opening, not
      // since the system started.
      c.previousTimes[0] = Sum(c.currentTimes.data(), c.processorCount);
      for (int32_t k = 0; k < c.processorCount; ++k) c.previousTimes[k + 1] = c.currentTimes[k];
    }
  }
  Logger::Print(L" processor source: %s", c.useKernelTimes ? L"kernel times" : L"performance counters");
  return true;
}

void CollectProcessorUsage(WorkerState& state, ProcessorCounters& c) {
  // Starts at zero and full length, so a failed read still appends a complete sample.
  CpuSample sample(static_cast<size_t>(c.processorCount) + 1, 0.0f);
  if (c.useKernelTimes) {
    FillFromKernelTimes(c, sample);
  } else {
    FillFromCounters(c, sample);
  }
  state.cpuSamples.push_back(std::move(sample));
  // The limit is read anew each time, so a lower FPS setting shortens the history at the next
  // sample.
  TrimFront(state.cpuSamples, CurrentFps());
}

void CloseProcessorCounters(ProcessorCounters& c) {
  for (QueryHandle& q : c.queries) {
    if (q) c.api->CloseQuery(q);
    // Nulling the handle makes a second close harmless.
    q = nullptr;
  }
}
