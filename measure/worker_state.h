#pragma once
// The block that the worker thread and the UI thread share: the sample lists
// under the sample lock, the timing of the sampling pass, the window and the
// stop request.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "diag/lock.h"

// One network sample: byte totals of the counted interfaces since they
// started counting, stamped with the millisecond tick read just before the
// interface table.
struct TrafficSample {
  uint64_t inBytes = 0;
  uint64_t outBytes = 0;
  uint32_t tick = 0;
};

// One drive sample; position j of the three vectors is the same drive, in
// letter order. Rates are bytes per second, 64-bit so fast drives above
// 2 GiB/s neither saturate nor turn negative.
struct DriveSample {
  std::vector<char> letters;
  std::vector<int64_t> readRates;
  std::vector<int64_t> writeRates;
};

// One processor sample: processor count + 1 whole percents 0 to 100, the
// total first, then logical processor 0, 1, ...
using CpuSample = std::vector<float>;

struct WorkerState;

// The painting step the worker runs after each sampling pass, handed to it
// by the window procedure so that measurement never includes drawing code.
using PaintStep = void (*)(void* hwnd, WorkerState* state);

struct WorkerState {
  RecursiveLock lock;                       // the sample lock; guards the next seven fields
  std::deque<TrafficSample> trafficSamples;  // oldest first, at most FPS entries
  std::deque<CpuSample> cpuSamples;          // oldest first, at most FPS entries
  std::deque<DriveSample> driveSamples;      // oldest first, at most 10 entries
  std::vector<int32_t> cycleTimes;           // microseconds per sampling pass, at most 29
  int64_t cycleStart = 0;                    // performance counter at the pass's start
  int64_t cycleEnd = 0;                      // performance counter at its end
  int64_t counterFrequency = 0;              // ticks per second; 0 until the first cycle
  void* hwnd = nullptr;                      // the main window (an HWND), passed to paint
  bool stopRequested = false;                // set once at WM_DESTROY; guarded by stopMutex
  std::mutex stopMutex;

  // Not shared state: the step the worker paints through (may be null).
  PaintStep paint = nullptr;

  // Takes stopMutex for the single write or read of the flag.
  void RequestStop() {
    std::lock_guard<std::mutex> hold(stopMutex);
    stopRequested = true;
  }
  bool StopRequested() {
    std::lock_guard<std::mutex> hold(stopMutex);
    return stopRequested;
  }
};

// Set by the UI thread for exactly as long as the system's move or size loop
// runs; while it is set the worker neither samples nor paints.
extern std::atomic<bool> moveSizeInProgress;

// The one block, created at WM_CREATE and never freed while the process runs.
extern WorkerState* gWorkerState;
