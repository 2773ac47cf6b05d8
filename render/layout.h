#pragma once
// The meter grid: the window height a width needs, and the placement of the
// meter tree's gauges row by row.
#include <cstdint>
#include <vector>

#include "config/meter_config.h"
#include "render/meter_item.h"

// Window extents beyond this are cut by the system, so no layout asks for more.
inline constexpr int32_t kMaxWindowExtent = 32767;

struct GridInputs {
  int32_t columnCount = 2;
  bool debugMode = false;
  const MeterList* meters = nullptr;
  int32_t processors = 1;
  uint32_t fixedDriveMask = 0;  // bit 0 for A:
};

struct GridSize {
  int32_t meterCount = 0;
  int32_t vCount = 0;
  int32_t boxSize = 0;
  int32_t height = 0;
};

// Boxes one enabled entry needs.
int32_t BoxesNeeded(const MeterConfig& meter, int32_t processors, uint32_t fixedDriveMask);
// The grid for `width` pixels; pure, logs nothing.
GridSize ComputeGrid(int width, const GridInputs& inputs);

// The height of the main window for `width` pixels, from the settings record,
// the processor count and the fixed drives decided at start. Logs
// " meterCount=%d, vCount=%d, boxSize=%d".
int ComputeWindowHeight(int width);

// The draw step LayoutBoxes runs for every gauge and its square.
class GaugePainter {
 public:
  virtual ~GaugePainter() = default;
  virtual void Paint(const MeterItem& item, const RectF& square) = 0;
};

// Places the children of `group` from index `first` on, row by row, and
// paints each gauge as soon as its square is fixed. Reads and advances `y`;
// returns the number of gauges drawn.
int LayoutBoxes(const MeterItem& group, size_t first, float box, float x0, float& y, float maxX, float maxY,
                GaugePainter& painter);
// The same for the root list of a frame, which refers to its items.
int LayoutBoxes(const std::vector<const MeterItem*>& root, size_t first, float box, float x0, float& y, float maxX,
                float maxY, GaugePainter& painter);
