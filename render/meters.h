#pragma once
// The meters: samples of the shared store turned into gauge values and texts.
// All of these run with the sample lock held.
#include <cstdint>
#include <vector>

#include "measure/worker_state.h"
#include "render/meter_item.h"

// Means of the processor history, total first; returns the number of
// per-processor entries. An empty history leaves `result` untouched.
int32_t AverageProcessorUsage(const WorkerState& state, std::vector<float>& result);

// Fills the CPU and Memory items and appends one quarter-box gauge per logical
// processor to `coreChildren`; returns their number. `means` is scratch space.
int32_t BuildProcessorMeters(const WorkerState& state, MeterItem& cpu, std::vector<MeterItem>& coreChildren,
                             MeterItem& memory, std::vector<float>& means);

// Sent and received rates from the oldest and newest network samples.
void BuildTrafficMeters(const WorkerState& state, MeterItem& sent, MeterItem& received, const TrafficScale& scale);

struct DriveRates {
  std::vector<char> letters;
  std::vector<int64_t> readRates;
  std::vector<int64_t> writeRates;
};
// The newest non-zero rate of each drive over the drive history (not empty).
DriveRates LatestDriveRates(const WorkerState& state);

// Appends the Write and then the Read item of every sampled drive.
void BuildDriveMeters(const WorkerState& state, std::vector<MeterItem>& items);
