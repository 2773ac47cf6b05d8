/*
 * Turns meter settings into a window height, and a meter tree into squares for a painter.
 * ComputeWindowHeight gathers the inputs from the shared settings and system facts, and
 * ComputeGrid works on those alone. Both LayoutBoxes overloads lead into one recursive template
 * that fixes a square, paints it, then moves on. The box counts must match what the tree later
 * holds, or the window ends up too short or too tall.
 */
#include "render/layout.h"

#include <algorithm>

#include "config/app_config.h"
#include "diag/logger.h"
#include "render/system_facts.h"

int32_t BoxesNeeded(const MeterConfig& meter, int32_t processors, uint32_t fixedDriveMask) {
  switch (meter.id) {
    case MeterId::CPU:
    case MeterId::Memory:
      return 1;
    case MeterId::Core:
      // Quarter gauges go four to a box, rounded up: 6 processors need 2 boxes.
      return processors / 4 + (processors % 4 != 0 ? 1 : 0);
    case MeterId::Network:
      return 2;
    default:
      break;
  }
  if (!IsDriveMeterId(meter.id)) return 0;
  // A drive takes two boxes, Write and Read, and none when its mask bit is clear; C: tests bit 2.
  return (fixedDriveMask >> (DriveLetter(meter.id) - 'A')) & 1u ? 2 : 0;
}

GridSize ComputeGrid(int width, const GridInputs& in) {
  GridSize grid;
  const int32_t columns = std::max<int32_t>(in.columnCount, 1);
  if (in.meters) {
    for (const MeterConfig& meter : *in.meters) {
      if (meter.enable == 0) continue;
      grid.meterCount += BoxesNeeded(meter, in.processors, in.fixedDriveMask);
    }
  }
  // Rounded up so that a part-filled row gets its full height: 6 boxes in 2 columns at width 300
  // give 3 rows of 150 and a height of 452.
  grid.vCount = grid.meterCount / columns + (grid.meterCount % columns != 0 ? 1 : 0);
  grid.boxSize = width / columns;
  // A hand-edited width of a billion must not overflow: 64 bits, then the
  // largest window the system allows.
  int64_t height = int64_t{grid.boxSize} * grid.vCount + 2 + (in.debugMode ? 200 : 0);
  height = std::clamp<int64_t>(height, 0, kMaxWindowExtent);
  grid.height = static_cast<int32_t>(height);
  return grid;
}

int ComputeWindowHeight(int width) {
  if (!gAppConfig) return 0;
  const AppConfig& config = *gAppConfig;
  GridInputs in;
  in.columnCount = config.ColumnCount.load();
  in.debugMode = config.DebugMode.load();
  in.meters = &config.MeterConfigs;
  in.processors = gRenderFacts.processorCount();
  in.fixedDriveMask = config.fixedDriveMask;
  const GridSize grid = ComputeGrid(width, in);
  Logger::Print(L" meterCount=%d, vCount=%d, boxSize=%d", grid.meterCount, grid.vCount, grid.boxSize);
  return grid.height;
}

namespace {

const MeterItem& ChildAt(const std::vector<MeterItem>& children, size_t i) { return children[i]; }
const MeterItem& ChildAt(const std::vector<const MeterItem*>& children, size_t i) { return *children[i]; }

template <typename Children>
int Layout(const Children& children, size_t first, float box, float x0, float& y, float maxX, float maxY,
           GaugePainter& painter) {
  int count = 0;
  float x = x0;
  for (size_t i = first; i < children.size(); ++i) {
    const MeterItem& child = ChildAt(children, i);
    // A split of 2 halves the side, so four such gauges fill one box.
    const float e = box / static_cast<float>(child.split);
    // Moves on by one square; false once the next row would reach the bottom.
    auto advance = [&] {
      x += e;
      if (x + e - 1 > maxX) {  // the next square would stick out by more than a unit
        x = x0;
        y += e;
        if (y + e - 1 >= maxY) return false;
      }
      return true;
    };
    if (child.children.empty()) {
      painter.Paint(child, RectF{x, y, x + e, y + e});
      ++count;
      if (!advance()) return count;
      continue;
    }
    // A group fills full boxes, as many of its children to a box as fit.
    size_t j = 0;
    while (j < child.children.size()) {
      float innerY = y;
      // The box itself is the inner limit: with box 150 and split 2 the fourth advance reports no
      // room, so 4 are drawn and the next round resumes at j = 4 in a new box. The inner y is
      // dropped, as the outer advance moves the row.
      const int drawn = Layout(child.children, j, box, x, innerY, x + box, y + box, painter);
      if (drawn == 0) return count;
      count += drawn;
      j += static_cast<size_t>(drawn);
      if (!advance()) return count;
    }
  }
  // After a wrap x equals x0 and y has already moved, so only a part-filled row is closed here.
  if (x > x0) y += box;  // close the row that was begun
  return count;
}

}  // namespace

int LayoutBoxes(const MeterItem& group, size_t first, float box, float x0, float& y, float maxX, float maxY,
                GaugePainter& painter) {
  return Layout(group.children, first, box, x0, y, maxX, maxY, painter);
}

int LayoutBoxes(const std::vector<const MeterItem*>& root, size_t first, float box, float x0, float& y, float maxX,
                float maxY, GaugePainter& painter) {
  return Layout(root, first, box, x0, y, maxX, maxY, painter);
}
