#pragma once
// Processor usage: one counter query for the total and one per logical
// processor, or the kernel's per-processor times where those counters cannot
// be added (damaged counter registries, Wine).
#include <cstdint>
#include <vector>

#include "measure/measure_api.h"

struct WorkerState;

struct ProcessorCounters {
  int32_t processorCount = 0;
  std::vector<QueryHandle> queries;     // slot 0 the total, slot k + 1 processor k
  std::vector<CounterHandle> counters;  // the counter of the same slot
  // Every slot, the total included, comes from one source.
  bool useKernelTimes = false;
  std::vector<CpuTimes> previousTimes;  // per slot, at its previous collection
  std::vector<CpuTimes> currentTimes;   // scratch for one read of the kernel's times
  MeasureApi* api = nullptr;
};

// Whole percent 0 to 100 of busy time (kernel + user - idle) between two
// readings of the same processor (or of a sum over processors).
int32_t BusyPercent(const CpuTimes& previous, const CpuTimes& current);

// Opens processorCount + 1 queries and adds the counters; false (logged)
// when a query cannot be opened. Logs once which source the meters use.
bool OpenProcessorCounters(ProcessorCounters& counters);
// Appends one vector of processorCount + 1 values, total first, and trims
// cpuSamples to FPS entries. Call with the sample lock held.
void CollectProcessorUsage(WorkerState& state, ProcessorCounters& counters);
void CloseProcessorCounters(ProcessorCounters& counters);
