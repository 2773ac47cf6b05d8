#pragma once
// The timing and bounding rules of the worker cycle, over plain numbers.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// The most cycle durations kept for the debug overlay.
constexpr size_t kMaxCycleTimes = 29;
// Drive samples kept (one second at one sample per 100 ms).
constexpr size_t kMaxDriveSamples = 10;
// Least spacing of drive collections, in milliseconds.
constexpr uint32_t kDriveSpacingMs = 100;
// Least sleep after every cycle, even one that overran its period.
constexpr int64_t kMinSleepMs = 5;

// max(5, 1000 / fps - elapsed) where elapsed = now - start in 32-bit
// unsigned arithmetic (a wrap of the tick count does no harm). The remainder
// is signed, so an overrun sleeps 5 ms instead of wrapping into days.
uint32_t SleepLength(int32_t fps, uint32_t startTick, uint32_t nowTick);

// (end - start) * 1,000,000 / frequency, truncated; 0 without a frequency.
int32_t CycleMicros(int64_t start, int64_t end, int64_t frequency);

// Appends one duration; once 30 or more are held the oldest goes, so at most
// 29 remain.
void AppendCycleTime(std::vector<int32_t>& times, int32_t micros);

// True when at least 100 ms have passed since the last drive collection.
inline bool DriveCollectionDue(uint32_t now, uint32_t last) { return now - last >= kDriveSpacingMs; }

// Removes front entries until at most `limit` remain.
template <typename T>
void TrimFront(std::deque<T>& list, int64_t limit) {
  if (limit < 0) limit = 0;
  while (list.size() > static_cast<size_t>(limit)) list.pop_front();
}

// The frame rate the samplers trim to: the settings' FPS (30 when there is
// no settings record yet).
int32_t CurrentFps();
