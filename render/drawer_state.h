#pragma once
// What the renderer keeps between frames apart from its Direct2D objects:
// the frame-tick ring, the time histories, the gauge angles and the network
// scale. Guarded by the drawing lock.
#include <cstdint>
#include <vector>

#include "render/meter_item.h"

struct DrawerState {
  DrawerState();

  static constexpr int32_t kTickRingSize = 50;

  std::vector<uint32_t> frameTicks;  // ticks of the last 50 counted frames
  int32_t oldestTick = 0;
  int32_t newestTick = 0;
  float startAngle = -30.0f;
  float endAngle = 210.0f;
  std::vector<int32_t> drawTimes;  // microseconds per paint, at most 29
  int64_t drawStart = 0;
  int64_t drawEnd = 0;
  int64_t drawFrequency = 0;
  std::vector<int32_t> fontTimes;  // microseconds per overlay text format, at most 29
  int64_t fontStart = 0;
  int64_t fontEnd = 0;
  int64_t fontFrequency = 0;
  TrafficScale trafficScale;
  // Frames in which at least one gauge was drawn (there is one renderer).
  int32_t frameCount = 0;

  // Per-frame scratch, kept only for its capacity.
  std::vector<float> processorMeans;
};

// The mean of a time history: 0 when empty, else the 32-bit sum divided by
// the count, both unsigned, truncating.
uint32_t MeanOf(const std::vector<int32_t>& history);
