#pragma once
// One speedometer gauge: box, border, label, outline, ticks and needle.
#include "render/canvas.h"
#include "render/meter_item.h"

struct GaugeStyle {
  float startAngle = -30.0f;  // angle of 0 percent, degrees
  float endAngle = 210.0f;    // angle of 100 percent
  bool drawBorder = true;
};

// Sets the transform to a rotation by `angle` degrees followed by a
// translation to `centre`, and draws a line from radius `inner` to `outer`
// along it. The transform stays set.
void DrawRadialLine(Canvas& canvas, PointF centre, float angle, float inner, float outer, float strokeWidth);

// The colour of the band that holds `value`: the first mark at or below it.
ColorF BandColor(const ScaleMark* scale, float value);

// Draws `item` into `square` (right - left == bottom - top).
void DrawGauge(Canvas& canvas, const GaugeStyle& style, const RectF& square, const MeterItem& item);
