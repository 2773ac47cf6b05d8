#pragma once
// The measurement worker: start-up, one cycle per frame, end.
#include <cstdint>
#include <optional>

#include "measure/drive_counters.h"
#include "measure/measure_api.h"
#include "measure/processor_counters.h"

struct WorkerState;

// What the worker keeps on its own stack.
struct WorkerCounters {
  ProcessorCounters processors;
  DriveCounters drives;
};

// "Worker start", the processor count, both counter sets opened. False when
// either cannot be opened: the worker then ends at once, without "Worker end".
// `fixedDrives` are the drives decided when the settings were loaded (none may
// be fixed); without that decision they are asked of the drive types here.
bool StartWorker(WorkerState& state, MeasureApi& api, WorkerCounters& counters,
                 std::optional<uint32_t> fixedDrives);
// One cycle: sample under the lock (skipped while moveSizeInProgress is set),
// paint, sleep out the frame period. Returns false once a stop was requested.
bool RunCycle(WorkerState& state, MeasureApi& api, WorkerCounters& counters);
// "Worker end" and every query closed.
void EndWorker(MeasureApi& api, WorkerCounters& counters);

// The whole thread body; returns 0.
int RunWorker(WorkerState& state, MeasureApi& api, std::optional<uint32_t> fixedDrives);
