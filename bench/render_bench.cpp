// One frame of the default meter list (16 logical processors, two fixed
// drives) composed, laid out and drawn into a canvas that only counts.
#include <benchmark/benchmark.h>

#include "render/frame.h"
#include "render/layout.h"
#include "render/scales.h"
#include "support/meters.h"
#include "support/scoped_config.h"
#include "heap_count.h"

namespace {

// Replaces real drawing with a counter, so the timing covers composing and layout but no graphics
// work. The begin and end of a frame are not counted.
class CountingCanvas : public Canvas {
 public:
  void BeginFrame() override {}
  FrameEnd EndFrame() override { return FrameEnd::kOk; }
  void Clear(const ColorF&) override { ++calls; }
  void SetTransform(const Transform&) override { ++calls; }
  void SetColor(const ColorF&) override { ++calls; }
  void FillRectangle(const RectF&) override { ++calls; }
  void DrawRectangle(const RectF&, float) override { ++calls; }
  void DrawLine(PointF, PointF, float) override { ++calls; }
  void DrawGaugeOutline(float) override { ++calls; }
  TextStart BeginText(float) override {
    ++calls;
    return TextStart::kReady;
  }
  // Adds one for a non-empty text, whatever its length, and nothing for an empty one.
  void DrawText(std::wstring_view text, const RectF&) override { calls += static_cast<long>(text.size() > 0); }
  void DrawCenteredText(std::wstring_view text, PointF, float, float) override {
    calls += static_cast<long>(text.size() > 0);
  }
  void EndText() override { ++calls; }
  long calls = 0;
};

// Samples and drawer are built once and reused, so each iteration draws the same data again.
// Whatever the first frame allocates and keeps is spread over all iterations.
void BM_DrawFrameDefaultList(benchmark::State& st) {
  ScopedConfig config;
  config->MeterConfigs = {On(MeterId::CPU),     On(MeterId::Core), On(MeterId::Memory),
                          On(MeterId::Network), On(Drive('C')),    On(Drive('D'))};
  // Bit 0 is drive A, so bits 2 and 3 are C and D, matching the two drive meters in the list.
  config->fixedDriveMask = (1u << 2) | (1u << 3);
  GridInputs in{2, false, &config->MeterConfigs, 16, config->fixedDriveMask};
  // The height comes from the same grid inputs, so the canvas has the size the layout asks for at
  // width 300.
  const float width = 300, height = static_cast<float>(ComputeGrid(300, in).height);

  WorkerState state;
  for (uint32_t i = 0; i < 30; ++i) {
    state.trafficSamples.push_back({1000000ull + i * 40000, 500000ull + i * 3000, 1000 + i * 33});
    // One value more than the 16 processors given to the grid.
    CpuSample sample(17);
    // Spreads the loads over 0 to 99 in a repeatable way: i = 2 and p = 3 give 14 + 39 = 53.
    for (size_t p = 0; p < sample.size(); ++p) sample[p] = static_cast<float>((i * 7 + p * 13) % 100);
    state.cpuSamples.push_back(sample);
  }
  for (int i = 0; i < 10; ++i) state.driveSamples.push_back(DriveSample{{'C', 'D'}, {i * 300000, 0}, {5 << 20, i}});

  DrawerState drawer;
  BuildTrafficScale(drawer.trafficScale, config->TrafficMax);
  CountingCanvas canvas;
  // Read after the setup, so the histories and the traffic scale do not count as frame
  // allocations.
  const long before = HeapAllocations();
  for (auto _ : st) DrawFrame(drawer, canvas, state, width, height, DpiValues{});
  // kAvgIterations divides the total by the number of iterations, which gives a figure per frame.
  st.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
  st.counters["canvas calls/frame"] =
      benchmark::Counter(static_cast<double>(canvas.calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawFrameDefaultList)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
