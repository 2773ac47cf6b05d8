#pragma once
// The per-frame meter tree and the gauge scales it points into.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/meter_config.h"
#include "render/canvas.h"

// One tick of a gauge scale. A scale is an array of marks in falling order of
// position, closed by the first mark whose position is 0.
struct ScaleMark {
  float position = 0;  // percent of the sweep; may exceed 100
  ColorF color{0, 0, 0, 1};
  std::wstring label;  // empty for none
};

// One node of the meter tree: a gauge, or a group whose children are gauges.
struct MeterItem {
  std::vector<MeterItem> children;
  std::wstring label;
  float percent = 0;
  const ScaleMark* scale = nullptr;
  int32_t split = 1;  // 1: a full box; 2: a quarter box
  const MeterConfig* config = nullptr;
};

// The network scale with the full scale its positions were computed for, so
// that the ticks and the needles of one frame always agree.
struct TrafficScale {
  std::array<ScaleMark, 10> marks{};
  float fullScale = 10;  // KB/s, at least 10
};
