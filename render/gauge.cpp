/*
 * Draws one gauge into a square: background, border, label, outline, scale marks and finally the
 * needle on top. The value's band colour is used for label, outline and needle, while each mark
 * has its own. Colour and transform stay set on the canvas between calls, so each step sets what
 * it needs.
 */
#include "render/gauge.h"

#include <cmath>

#include "diag/logger.h"

namespace {

constexpr ColorF kBorder{0.2509804f, 0.2509804f, 0.2509804f, 1};

ColorF FromRgb(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// Maps 0 to 100 onto the arc: with -30 and 210, position 50 gives 90, straight up.
float AngleOf(const GaugeStyle& style, float position) {
  return style.startAngle + (style.endAngle - style.startAngle) * position / 100.0f;
}

// Makes a format of `size`, logs a failure; true when the text may be drawn.
bool StartText(Canvas& canvas, float size) {
  switch (canvas.BeginText(size)) {
    case TextStart::kReady:
      return true;
    case TextStart::kFormatFailed:
      Logger::Print(L"cannot init TextFormat");
      return false;
    case TextStart::kNoFactory:
      return false;
  }
  return false;
}

}  // namespace

// The line lies on the negative x axis, so angle 0 points left. The rotation stays set afterwards;
// callers reset it before drawing upright.
void DrawRadialLine(Canvas& canvas, PointF centre, float angle, float inner, float outer, float strokeWidth) {
  canvas.SetTransform(Transform::RotateThenTranslate(angle, centre));
  canvas.DrawLine({-inner, 0}, {-outer, 0}, strokeWidth);
}

// Takes the first mark at or below the value, so marks must run from high to low and end with
// position 0. With marks at 80, 50 and 0, a value of 60 gets the colour of 50.
ColorF BandColor(const ScaleMark* scale, float value) {
  if (!scale) return {0, 0, 0, 1};
  for (const ScaleMark* mark = scale;; ++mark) {
    if (mark->position <= value) return mark->color;
    if (mark->position == 0) return {0, 0, 0, 1};  // only a value below 0 (or not a number) ends here
  }
}

void DrawGauge(Canvas& canvas, const GaugeStyle& style, const RectF& square, const MeterItem& item) {
  const float w = square.right - square.left;
  // A window without size has nothing to draw into; drawing anyway would
  // only fail to make text formats, every text of every frame.
  if (!(w > 0)) return;

  const float f = item.split == 2 ? 1.4f : 1.0f;
  float v = item.percent;
  // Both clamps below are false for NaN, which would otherwise reach the needle angle.
  if (std::isnan(v)) v = 0;
  if (v < 0) v = 0;
  if (v > 100) v = 100;
  const ColorF band = BandColor(item.scale, v);

  canvas.SetTransform(Transform::Identity());
  if (item.config) {
    canvas.SetColor(FromRgb(item.config->backgroundColor));
    canvas.FillRectangle({square.left, square.top, square.right + 1, square.bottom + 1});
  }
  if (style.drawBorder) {
    canvas.SetColor(kBorder);
    canvas.DrawRectangle(square, 1.0f);
  }

  // All sizes follow from the width: 150 gives margin 3, font unit 1 and, further down, radius 72.
  // An item with split 2 gets 1.4 times larger text and thicker strokes.
  const float m = w / 50;
  const float fs = (w / 150) * f;
  const RectF inner{square.left + m, square.top + m, square.right - m, square.bottom - m};

  canvas.SetColor(band);
  canvas.SetTransform(Transform::Identity());
  if (StartText(canvas, fs * 11)) {
    canvas.DrawText(item.label, inner);
    canvas.EndText();
  }

  const float R = (inner.right - inner.left) / 2;
  // The centre sits a fifth of the width lower, leaving room for the label above the arc.
  const PointF C{square.left + m + R, square.top + m + w / 5 + R};

  // The outline has radius 100, so R / 100 fits it to the gauge; its stroke width scales along.
  canvas.SetTransform(Transform::ScaleThenTranslate(R / 100, C));
  canvas.SetColor(band);
  canvas.DrawGaugeOutline(1.0f);
  canvas.SetTransform(Transform::Identity());

  if (item.scale) {
    // The mark at 0 ends the table and gets no line or label.
    for (const ScaleMark* mark = item.scale; mark->position != 0; ++mark) {
      if (mark->position > 100) continue;
      const float a = AngleOf(style, mark->position);
      canvas.SetColor(mark->color);
      DrawRadialLine(canvas, C, a, 0.85f * R, R, fs * 0.8f);
      if (mark->label.empty()) continue;
      canvas.SetColor(mark->color);
      // Undoes the rotation of the mark's line, so the label stands upright.
      canvas.SetTransform(Transform::Identity());
      if (!StartText(canvas, fs * 8)) continue;
      const float radians = a * kDegreesToRadians;
      // Subtracting half of the R / 3 by R / 5 box centres the label at 0.72 of the radius.
      const PointF origin{C.x - 0.72f * R * std::cos(radians) - R / 6, C.y - 0.72f * R * std::sin(radians) - R / 10};
      canvas.DrawCenteredText(mark->label, origin, R / 3, R / 5);
      canvas.EndText();
    }
  }

  canvas.SetColor(band);
  DrawRadialLine(canvas, C, AngleOf(style, v), 0, 0.9f * R, fs * 3);
}
