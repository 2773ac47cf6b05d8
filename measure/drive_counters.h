#pragma once
// Read and write rates of every fixed drive: two counter queries per drive,
// collected at most every 100 ms.
#include <array>
#include <cstdint>

#include "measure/measure_api.h"

struct WorkerState;

struct DriveCounters {
  std::array<QueryHandle, 26> readQueries{};  // slot i is letter 'A' + i
  std::array<QueryHandle, 26> writeQueries{};
  std::array<CounterHandle, 26> readCounters{};
  std::array<CounterHandle, 26> writeCounters{};
  int32_t preparedCount = 0;
  MeasureApi* api = nullptr;
};

// Tick of the last drive collection; touched by the worker alone.
extern uint32_t lastDriveSampleTick;

// The log text of a drive type: "Fixed", "Removable", "Remote", "CDROM" or "Unknown".
const wchar_t* DriveKindText(int32_t driveType);

// Prepares the drives in `fixedMask` (bit i for letter 'A' + i) among the
// existing ones and logs one line per existing letter, then one line per
// counter. False (logged) when a query cannot be opened.
bool OpenDriveCounters(DriveCounters& counters, uint32_t fixedMask);
// At most every 100 ms appends one DriveSample and keeps the last 10.
// Call with the sample lock held.
void CollectDriveRates(WorkerState& state, DriveCounters& counters);
void CloseDriveCounters(DriveCounters& counters);
