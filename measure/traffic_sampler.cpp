/*
 * Adds up the byte counters of the counted interfaces into one stamped sample per call, then trims
 * the list whether or not a sample was added.
 */
#include "measure/traffic_sampler.h"

#include "measure/cycle_rules.h"
#include "measure/worker_state.h"

bool InterfaceCounts(const InterfaceRow& row) {
  // Filter rows sit on top of an adapter and would count its bytes again.
  if (row.filter) return false;
  return row.type == kIfTypeEthernet || row.type == kIfTypePpp || row.type == kIfTypeIeee80211;
}

void SampleTraffic(WorkerState& state, MeasureApi& api) {
  uint64_t inSum = 0;
  uint64_t outSum = 0;
  const uint32_t tick = api.TickCount();
  size_t rows = 0;
  if (!api.OpenInterfaceTable(&rows)) {
    api.PrintNoAdapters();
  } else if (rows == 0) {
    // Only a successful open is paired with a close.
    api.CloseInterfaceTable();
  } else {
    for (size_t i = rows; i-- > 0;) {
      if (!InterfaceCounts(api.Row(i))) continue;
      uint64_t in = 0;
      uint64_t out = 0;
      api.RefreshRow(i, &in, &out);
      inSum += in;
      outSum += out;
    }
    state.trafficSamples.push_back(TrafficSample{inSum, outSum, tick});
    api.CloseInterfaceTable();
  }
  TrimFront(state.trafficSamples, CurrentFps());
}
