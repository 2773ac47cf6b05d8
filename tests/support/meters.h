#pragma once
// Meter entries written briefly, for the tests and the benchmarks.
#include <cstdint>

#include "config/meter_config.h"

// The default background colour; not render's kGrey, which is a ColorF.
inline constexpr uint32_t kMeterGrey = kDefaultMeterColor;

inline MeterConfig M(int32_t id, int32_t enable = 1, uint32_t color = kMeterGrey) {
  return MeterConfig{static_cast<MeterId>(id), enable, color};
}
inline MeterConfig On(MeterId id, uint32_t color = kMeterGrey) { return MeterConfig{id, 1, color}; }
inline MeterConfig Off(MeterId id) { return MeterConfig{id, 0, kMeterGrey}; }
// The drive meter of a letter: 401 for A:.
inline MeterId Drive(char letter) { return static_cast<MeterId>(401 + (letter - 'A')); }
