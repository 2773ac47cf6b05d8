#pragma once
// The gauge scales: percent (processors, memory), network and drives.
#include <cstdint>

#include "render/meter_item.h"

// Band colours shared by the scales.
inline constexpr ColorF kRed{1.0f, 0.2509804f, 0.2509804f, 1};
inline constexpr ColorF kOrange{1.0f, 0.5019608f, 0.2509804f, 1};
inline constexpr ColorF kYellow{0.7529412f, 0.7529412f, 0.2509804f, 1};
inline constexpr ColorF kGrey{0.7529412f, 0.7529412f, 0.7529412f, 1};

// Where `value` stands, in percent of the sweep, on a logarithmic scale whose
// top has the decimal logarithm `logTop`.
float LogPosition(float value, float logTop);
// The decimal logarithm of the drive scale's top, 10 GiB/s in KB/s.
float DriveScaleLogTop();

// Built once, on first use (thread-safe), never changed.
const ScaleMark* PercentScale();
const ScaleMark* DriveScale();

// The full scale of the network gauges in KB/s for a stored TrafficMax
// (bytes per second). Hand-edited values below 10 KB/s, zero or negative
// would make the logarithmic scale meaningless, so the scale never goes
// below 10 KB/s; the stored value itself is left alone.
float TrafficFullScale(int32_t trafficMax);
// Writes slots 0 to 6 of the network scale for `trafficMax`.
void BuildTrafficScale(TrafficScale& scale, int32_t trafficMax);
