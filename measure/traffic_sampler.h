#pragma once
// Network byte totals of the machine's Ethernet, Wi-Fi and PPP interfaces.
#include <cstdint>

#include "measure/measure_api.h"

struct WorkerState;

constexpr uint32_t kIfTypeEthernet = 6;
constexpr uint32_t kIfTypePpp = 23;
constexpr uint32_t kIfTypeIeee80211 = 71;

// A row counts when it is no filter and its type is Ethernet, PPP or Wi-Fi.
bool InterfaceCounts(const InterfaceRow& row);

// Appends at most one TrafficSample (none when the table cannot be read or
// is empty) and trims trafficSamples to FPS entries. Call with the sample
// lock held.
void SampleTraffic(WorkerState& state, MeasureApi& api);
