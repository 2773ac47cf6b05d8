/*
 * Reduces the sample histories to one percentage, label and scale pointer per gauge. Processor
 * values are means over the history, network rates come from its two ends, and drive rates are the
 * newest non-zero ones. Network and drive values pass through LogPosition, so needles stand on the
 * same logarithmic scale as the tick marks. The items only point to their scales, which must
 * therefore outlive them.
 */
#include "render/meters.h"

#include <fmt/printf.h>
#include <fmt/xchar.h>

#include <cmath>

#include "config/app_config.h"
#include "render/scales.h"
#include "render/system_facts.h"

int32_t AverageProcessorUsage(const WorkerState& state, std::vector<float>& result) {
  const int32_t n = static_cast<int32_t>(state.cpuSamples.size());
  if (n <= 0) return 0;
  // The oldest sample sets the number of entries: longer samples are cut, and shorter ones count
  // as 0 for what they lack, since the divisor stays n. Samples {50, 40, 60} and {30, 20, 40} give
  // {40, 30, 50} and a return value of 2.
  const size_t k = state.cpuSamples.front().size();
  result.assign(k, 0.0f);
  for (const CpuSample& sample : state.cpuSamples) {
    const size_t count = std::min(k, sample.size());
    for (size_t i = 0; i < count; ++i) result[i] += sample[i];
  }
  for (float& value : result) value /= static_cast<float>(n);
  return static_cast<int32_t>(k) - 1;
}

int32_t BuildProcessorMeters(const WorkerState& state, MeterItem& cpu, std::vector<MeterItem>& coreChildren,
                             MeterItem& memory, std::vector<float>& means) {
  // AverageProcessorUsage leaves its result alone on an empty history, so without this the means
  // of an earlier frame would show again.
  means.clear();
  int32_t P = AverageProcessorUsage(state, means);
  // An empty history (or an empty sample) has no mean: the gauge rests at 0.
  if (means.empty()) P = 0;
  const float total = means.empty() ? 0.0f : means[0];
  cpu.percent = total;
  cpu.label = fmt::sprintf(L"CPU (%.0f%%)", total);
  cpu.scale = PercentScale();

  coreChildren.reserve(coreChildren.size() + static_cast<size_t>(std::max(P, 0)));
  for (int32_t i = 0; i < P; ++i) {
    MeterItem& core = coreChildren.emplace_back();
    // Entry 0 is the total, so processor i sits at i + 1.
    core.percent = means[static_cast<size_t>(i) + 1];
    core.label = fmt::sprintf(L"Core%d", i + 1);
    core.scale = PercentScale();
    core.split = 2;
  }

  const MemoryStatus status = gRenderFacts.memoryStatus();
  const uint64_t total64 = status.totalPhys;
  const uint64_t used = status.totalPhys - status.availPhys;
  // The test keeps a failed memory query, with a total of 0, from dividing by zero. With 8192 MB
  // in all and 2048 MB available the gauge shows 75 percent and 6144 / 8192 MB.
  memory.percent = total64 ? static_cast<float>(used) * 100 / static_cast<float>(total64) : 0.0f;
  memory.label = fmt::sprintf(L"Memory (%.0f%%)\n%lld / %lld MB", memory.percent, static_cast<long long>(used >> 20),
                              static_cast<long long>(total64 >> 20));
  memory.scale = PercentScale();
  return P;
}

namespace {

float TrafficPosition(float rate, float fullScale) {
  if (rate == 0) return 0;
  const float position = LogPosition(rate, std::log10(fullScale));
  // Rates below 1 KB/s have a negative logarithm and rest at 0. There is no upper cap: a rate
  // above the full scale gives more than 100.
  return position < 0 ? 0 : position;
}

// The newest non-zero rate at position j, walking back through the history.
int64_t LatestRate(const WorkerState& state, size_t j, bool read) {
  // An idle drive keeps showing its last non-zero rate until that sample leaves the history.
  // Samples with too few rates are passed over.
  for (auto it = state.driveSamples.rbegin(); it != state.driveSamples.rend(); ++it) {
    const std::vector<int64_t>& rates = read ? it->readRates : it->writeRates;
    if (j < rates.size() && rates[j] != 0) return rates[j];
  }
  return 0;
}

void SetDriveItem(MeterItem& item, wchar_t letter, const wchar_t* what, int64_t bytesPerSecond) {
  const int64_t kb = bytesPerSecond / 1024;
  // Whole KB only, so 1023 bytes count as 0 and the logarithm never sees a value below 1. 1536
  // KB/s reads as 1.5 MB/s.
  item.percent = kb > 0 ? LogPosition(static_cast<float>(kb), DriveScaleLogTop()) : 0.0f;
  if (kb < 1024) {
    item.label = fmt::sprintf(L"%c: %s %ld KB/s", letter, what, kb);
  } else {
    item.label = fmt::sprintf(L"%c: %s %.1f MB/s", letter, what, static_cast<double>(kb) / 1024);
  }
  item.scale = DriveScale();
}

}  // namespace

void BuildTrafficMeters(const WorkerState& state, MeterItem& sent, MeterItem& received, const TrafficScale& scale) {
  float sentRate = 0, receivedRate = 0;
  if (state.trafficSamples.size() >= 2) {
    const TrafficSample& o = state.trafficSamples.front();
    const TrafficSample& n = state.trafficSamples.back();
    // The difference is cut to 32 unsigned bits, so it stays right when the tick counter wraps:
    // from 0xFFFFFF00 to 0x000000F0 is 496 ms.
    const float dt = static_cast<float>(static_cast<uint32_t>(n.tick - o.tick));
    // Two samples of one tick give no rate, and a total that fell (an
    // interface went away, counters reset after sleep) gives no true one:
    // both show 0 for this frame.
    if (dt > 0) {
      // Bytes times 1000 over milliseconds is bytes per second, and the last division makes KB of
      // 1000 bytes, unlike the 1024 used for drives. 500000 bytes in 2000 ms give 250 KB/s.
      if (n.outBytes >= o.outBytes) sentRate = static_cast<float>(n.outBytes - o.outBytes) * 1000 / dt / 1000;
      if (n.inBytes >= o.inBytes) receivedRate = static_cast<float>(n.inBytes - o.inBytes) * 1000 / dt / 1000;
    }
  }
  sent.percent = TrafficPosition(sentRate, scale.fullScale);
  sent.label = fmt::sprintf(L"\u25B2 %.1f KB/s", sentRate);
  sent.scale = scale.marks.data();
  received.percent = TrafficPosition(receivedRate, scale.fullScale);
  received.label = fmt::sprintf(L"\u25BC %.1f KB/s", receivedRate);
  received.scale = scale.marks.data();
}

DriveRates LatestDriveRates(const WorkerState& state) {
  DriveRates rates;
  if (state.driveSamples.empty()) return rates;
  // The newest sample decides which drives are listed; the rates may come from older ones.
  rates.letters = state.driveSamples.back().letters;
  rates.readRates.resize(rates.letters.size());
  rates.writeRates.resize(rates.letters.size());
  for (size_t j = 0; j < rates.letters.size(); ++j) {
    rates.readRates[j] = LatestRate(state, j, true);
    rates.writeRates[j] = LatestRate(state, j, false);
  }
  return rates;
}

void BuildDriveMeters(const WorkerState& state, std::vector<MeterItem>& items) {
  if (state.driveSamples.empty()) return;
  // The same walk as LatestDriveRates, without copying the rates per frame.
  const std::vector<char>& letters = state.driveSamples.back().letters;
  items.reserve(items.size() + 2 * letters.size());
  for (size_t j = 0; j < letters.size(); ++j) {
    // Going through unsigned char keeps a char above 0x7F from being sign-extended into a
    // different wide character.
    const wchar_t letter = static_cast<wchar_t>(static_cast<unsigned char>(letters[j]));
    SetDriveItem(items.emplace_back(), letter, L"Write", LatestRate(state, j, false));
    SetDriveItem(items.emplace_back(), letter, L"Read", LatestRate(state, j, true));
  }
}
