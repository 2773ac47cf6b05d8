/*
 * Computes the worker's sleep, its cycle durations and the bounded list of them from the numbers
 * passed in; only CurrentFps reads the global settings.
 */
#include "measure/cycle_rules.h"

#include "config/app_config.h"

uint32_t SleepLength(int32_t fps, uint32_t startTick, uint32_t nowTick) {
  // Also prevents a division by zero below.
  if (fps < 1) fps = 1;
  const uint32_t elapsed = nowTick - startTick;
  // At 30 fps the period is 33 ms: 10 ms elapsed leaves 23, while 40 leaves -7 and so sleeps 5.
  const int64_t remainder = static_cast<int64_t>(1000 / fps) - static_cast<int64_t>(elapsed);
  return static_cast<uint32_t>(remainder > kMinSleepMs ? remainder : kMinSleepMs);
}

int32_t CycleMicros(int64_t start, int64_t end, int64_t frequency) {
  if (frequency == 0) return 0;
  return static_cast<int32_t>((end - start) * 1000000 / frequency);
}

void AppendCycleTime(std::vector<int32_t>& times, int32_t micros) {
  times.push_back(micros);
  if (times.size() >= kMaxCycleTimes + 1) times.erase(times.begin());
}

int32_t CurrentFps() { return gAppConfig ? gAppConfig->FPS.load() : 30; }
