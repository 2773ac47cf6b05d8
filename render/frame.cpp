/*
 * Turns the shared samples into one painted frame and times the work. PaintFrame brackets the
 * surface calls and takes the sample lock; inside it DrawFrame builds the meter items, picks and
 * orders them by the configured entries, and hands them to the layout, which gets a painter for
 * the gauges. A frame that drew something is entered in the tick ring, from which the debug
 * overlay derives its frame rate. The drawer's state carries over from frame to frame, so calls
 * for one drawer must not overlap.
 */
#include "render/frame.h"

#include <fmt/printf.h>
#include <fmt/xchar.h>

#include <mutex>

#include "config/app_config.h"
#include "diag/logger.h"
#include "measure/cycle_rules.h"
#include "render/gauge.h"
#include "render/layout.h"
#include "render/meters.h"
#include "render/scales.h"
#include "render/system_facts.h"

// Every slot starts at the construction tick, so the overlay has a valid oldest time before the
// ring has filled.
DrawerState::DrawerState() : frameTicks(kTickRingSize, gRenderFacts.tickCount()) {}

// For example, 100 and 201 give 301 / 2 = 150.
uint32_t MeanOf(const std::vector<int32_t>& history) {
  if (history.empty()) return 0;
  // A 32-bit sum; it wraps instead of overflowing.
  uint32_t sum = 0;
  for (int32_t value : history) sum += static_cast<uint32_t>(value);
  return sum / static_cast<uint32_t>(history.size());
}

namespace {

// Adapter that lets the layout paint gauges without knowing the canvas or style. It keeps
// references, so both must outlive it.
class GaugeStep : public GaugePainter {
 public:
  GaugeStep(Canvas& canvas, const GaugeStyle& style) : canvas_(canvas), style_(style) {}
  void Paint(const MeterItem& item, const RectF& square) override { DrawGauge(canvas_, style_, square, item); }

 private:
  Canvas& canvas_;
  const GaugeStyle& style_;
};

// Both indices start at 0, so the first frame goes into slot 1. The 50th wraps to slot 0, meets
// the oldest index and pushes it to 1; from then on the oldest entry is the slot after the newest.
void CountFrame(DrawerState& drawer) {
  ++drawer.frameCount;
  const uint32_t t = gRenderFacts.tickCount();
  auto next = [](int32_t index) { return index + 1 >= DrawerState::kTickRingSize ? 0 : index + 1; };
  drawer.newestTick = next(drawer.newestTick);
  drawer.frameTicks[static_cast<size_t>(drawer.newestTick)] = t;
  if (drawer.oldestTick == drawer.newestTick) drawer.oldestTick = next(drawer.oldestTick);
}

// Needs the sample lock, as it reads the sample list and cycle times. It runs after CountFrame, so
// the frame number includes the current frame, while the paint and font means cover earlier ones
// only.
void DrawOverlay(DrawerState& drawer, Canvas& canvas, const WorkerState& state, float width, float height,
                 float box, float y, const DpiValues& dpi) {
  const LocalTime now = gRenderFacts.localTime();
  const std::wstring time = fmt::sprintf(L"%d/%02d/%02d %d:%02d:%02d.%03d", now.year, now.month, now.day, now.hour,
                                         now.minute, now.second, now.millisecond);
  const uint32_t t2 = gRenderFacts.tickCount();
  // Unsigned subtraction stays right when the tick counter wraps: 5 minus 0xFFFFFFFB is 10.
  const int32_t elapsed = static_cast<int32_t>(t2 - drawer.frameTicks[static_cast<size_t>(drawer.oldestTick)]);
  // No time since the oldest entry (the first frame within the tick of the
  // renderer's construction) has no rate yet.
  const int32_t rate = elapsed == 0 ? 0 : DrawerState::kTickRingSize * 1000 / elapsed;
  const std::wstring text = fmt::sprintf(
      L"i=%d, FPS=%d/%d, n=%d size=%.0fx%.0f \n%s \nbox=%.0f\nDPI=%d,%d(%.2f)\n描画=%5.1fms, フォント生成=%5.3fms\n計測=%5.1fms\n",
      drawer.frameCount, rate, gAppConfig->FPS.load(), static_cast<int>(state.trafficSamples.size()), width, height,
      time, box, dpi.x, dpi.y, dpi.scale, MeanOf(drawer.drawTimes) / 1000.0, MeanOf(drawer.fontTimes) / 1000.0,
      MeanOf(state.cycleTimes) / 1000.0);

  canvas.SetColor(kGrey);
  // The last needle left its rotation on the canvas, which would turn the text.
  canvas.SetTransform(Transform::Identity());
  if (drawer.fontFrequency == 0) drawer.fontFrequency = gRenderFacts.performanceFrequency();
  drawer.fontStart = gRenderFacts.performanceCounter();
  // Dividing by the scale offsets the target's DPI scaling: at 1.5 the size is 8. The early
  // returns skip the timing below, so only formats that were made enter fontTimes.
  switch (canvas.BeginText(12 / dpi.scale)) {
    case TextStart::kNoFactory:
      return;
    case TextStart::kFormatFailed:
      Logger::Print(L"cannot init TextFormat");
      return;
    case TextStart::kReady:
      break;
  }
  drawer.fontEnd = gRenderFacts.performanceCounter();
  AppendCycleTime(drawer.fontTimes, CycleMicros(drawer.fontStart, drawer.fontEnd, drawer.fontFrequency));
  canvas.DrawText(text, RectF{4, y + 4, width, height});
  canvas.EndText();
}

}  // namespace

void DrawFrame(DrawerState& drawer, Canvas& canvas, const WorkerState& state, float width, float height,
               const DpiValues& dpi) {
  const AppConfig& config = *gAppConfig;
  const MeterList& meters = config.MeterConfigs;

  // The root list holds pointers to these locals and to elements of drives, so neither may move or
  // go away before the layout is done.
  MeterItem cpu, core, memory, sent, received;
  std::vector<MeterItem> drives;
  std::vector<const MeterItem*> root;

  BuildProcessorMeters(state, cpu, core.children, memory, drawer.processorMeans);
  BuildDriveMeters(state, drives);
  BuildTrafficMeters(state, sent, received, drawer.trafficScale);

  // A meter listed twice gets an item per entry, each with its own colour;
  // the copies are rare, so their storage is made only when needed. At most
  // two items per entry, so the reserved storage never moves.
  std::vector<MeterItem> copies;
  root.reserve(2 * meters.size());
  auto append = [&](MeterItem& item, const MeterConfig& entry) {
    MeterItem* target = &item;
    // A set config marks an item already placed by an earlier entry. Writing to it again would
    // recolour that first gauge, so a copy takes the new entry.
    if (item.config) {
      if (copies.capacity() == 0) copies.reserve(2 * meters.size());
      target = &copies.emplace_back(item);
    }
    target->config = &entry;
    // Children are drawn as gauges of their own and need the entry too, for their background.
    for (MeterItem& child : target->children) child.config = &entry;
    root.push_back(target);
  };

  // The order of the entries decides the order of the gauges.
  for (const MeterConfig& entry : meters) {
    if (entry.enable == 0 || static_cast<int32_t>(entry.id) == 0) continue;
    switch (entry.id) {
      case MeterId::CPU:
        append(cpu, entry);
        break;
      case MeterId::Core:
        // Without processor means there are no Core gauges, and the group
        // itself has no scale to be drawn with.
        if (!core.children.empty()) append(core, entry);
        break;
      case MeterId::Memory:
        append(memory, entry);
        break;
      case MeterId::Network:
        append(sent, entry);
        append(received, entry);
        break;
      default:
        if (!IsDriveMeterId(entry.id)) break;
        // An entry whose letter matches no sampled drive adds nothing.
        for (MeterItem& drive : drives) {
          if (!drive.label.empty() && drive.label[0] == static_cast<wchar_t>(DriveLetter(entry.id))) {
            append(drive, entry);
          }
        }
        break;
    }
  }

  // At least one column, which keeps the division below from dividing by zero.
  const int32_t columns = std::max<int32_t>(config.ColumnCount.load(), 1);
  // Box width in scaled units: 600 pixels, 2 columns and scale 1.5 give 200.
  const float box = (width / static_cast<float>(columns)) / dpi.scale;
  float y = 0;
  const GaugeStyle style{drawer.startAngle, drawer.endAngle, config.DrawBorder.load()};
  GaugeStep step(canvas, style);
  const int count = LayoutBoxes(root, 0, box, 0, y, width / dpi.scale, height / dpi.scale, step);
  // With no gauge drawn the frame is not counted, and the overlay is left out as well.
  if (count == 0) return;

  CountFrame(drawer);
  if (config.DebugMode.load()) DrawOverlay(drawer, canvas, state, width, height, box, y, dpi);
}

FrameEnd PaintFrame(DrawerState& drawer, Canvas& canvas, WorkerState* state, float width, float height,
                    const DpiValues& dpi) {
  if (drawer.drawFrequency == 0) drawer.drawFrequency = gRenderFacts.performanceFrequency();
  drawer.drawStart = gRenderFacts.performanceCounter();
  canvas.BeginFrame();
  canvas.SetTransform(Transform::Identity());
  canvas.Clear(kClearColor);
  // Without state or enough samples the window is still cleared and presented.
  if (state) {
    std::lock_guard<RecursiveLock> hold(state->lock);
    // Traffic samples are running totals, so a rate needs the difference of two. The lock ends
    // with this block, so the worker need not wait for EndFrame.
    if (state->trafficSamples.size() >= 2) DrawFrame(drawer, canvas, *state, width, height, dpi);
  }
  const FrameEnd end = canvas.EndFrame();
  drawer.drawEnd = gRenderFacts.performanceCounter();
  AppendCycleTime(drawer.drawTimes, CycleMicros(drawer.drawStart, drawer.drawEnd, drawer.drawFrequency));
  return end;
}
