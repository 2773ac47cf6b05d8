/*
 * Runs the measuring thread: open the counters, then repeat sample, paint and sleep until a stop
 * is requested, then close them. The sampling pass holds the sample lock from start to end, so a
 * reader under that lock sees the lists of one complete pass.
 */
#include "measure/worker.h"

#include <mutex>

#include "diag/logger.h"
#include "measure/cycle_rules.h"
#include "measure/traffic_sampler.h"
#include "measure/worker_state.h"

namespace {

// Bit i stands for the letter 'A' + i, so fixed drives C and D give 4 + 8 = 12. The type is asked
// only for letters that are present.
uint32_t FixedDrivesOf(MeasureApi& api) {
  const uint32_t present = api.LogicalDrives();
  uint32_t mask = 0;
  for (int i = 0; i < 26; ++i) {
    if ((present & (1u << i)) && api.DriveTypeOf(static_cast<char>('A' + i)) == kDriveFixed) mask |= 1u << i;
  }
  return mask;
}

void SampleOnce(WorkerState& state, MeasureApi& api, WorkerCounters& counters) {
  std::lock_guard<RecursiveLock> hold(state.lock);
  // Read once and kept; 0 means not read yet.
  if (state.counterFrequency == 0) state.counterFrequency = api.PerformanceFrequency();
  state.cycleStart = api.PerformanceCounter();
  SampleTraffic(state, api);
  CollectProcessorUsage(state, counters.processors);
  CollectDriveRates(state, counters.drives);
  state.cycleEnd = api.PerformanceCounter();
  AppendCycleTime(state.cycleTimes, CycleMicros(state.cycleStart, state.cycleEnd, state.counterFrequency));
}

}  // namespace

bool StartWorker(WorkerState& state, MeasureApi& api, WorkerCounters& counters,
                 std::optional<uint32_t> fixedDrives) {
  Logger::Print(L"Worker start");
  const int32_t processors = api.ProcessorCount();
  Logger::Print(L" processors: %d", processors);
  {
    // Room for the whole history up front, so no pass allocates for it; under
    // the sample lock, since a WM_PAINT on the UI thread may already read it.
    std::lock_guard<RecursiveLock> hold(state.lock);
    state.cycleTimes.reserve(kMaxCycleTimes + 1);
  }
  // The open calls below receive only these structs, so their inputs must be filled in first.
  counters.processors.api = &api;
  counters.processors.processorCount = processors;
  counters.drives.api = &api;
  if (!OpenProcessorCounters(counters.processors)) return false;
  // A given mask of 0 counts as a decision and is used as it is; only an empty optional leads to
  // asking.
  return OpenDriveCounters(counters.drives, fixedDrives ? *fixedDrives : FixedDrivesOf(api));
}

bool RunCycle(WorkerState& state, MeasureApi& api, WorkerCounters& counters) {
  // Taken before the work, so that SleepLength can allow for the time sampling and painting took.
  const uint32_t startTick = api.TickCount();
  if (!moveSizeInProgress.load()) {
    SampleOnce(state, api, counters);
    // The sample lock is released: painting takes the drawing lock first.
    if (state.paint) state.paint(state.hwnd, &state);
  }
  api.SleepMillis(SleepLength(CurrentFps(), startTick, api.TickCount()));
  // Checked after the sleep, so a stop requested meanwhile ends the loop without another pass.
  return !state.StopRequested();
}

void EndWorker(MeasureApi&, WorkerCounters& counters) {
  Logger::Print(L"Worker end");
  CloseProcessorCounters(counters.processors);
  CloseDriveCounters(counters.drives);
}

int RunWorker(WorkerState& state, MeasureApi& api, std::optional<uint32_t> fixedDrives) {
  WorkerCounters counters;
  if (!StartWorker(state, api, counters, fixedDrives)) return 0;
  // The body is empty because RunCycle does the whole cycle, including the wait.
  while (RunCycle(state, api, counters)) {
  }
  EndWorker(api, counters);
  return 0;
}
