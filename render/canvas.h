#pragma once
// The drawing seam: the gauge, frame and layout code draw through this small
// interface. The window's Direct2D/DirectWrite implementation lives with the
// MeterDrawer; tests record the calls.
#include <cstdint>
#include <string_view>

struct ColorF {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const ColorF&) const = default;
};

struct PointF {
  float x = 0, y = 0;
};

struct RectF {
  float left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// A 3x2 affine matrix in the row-vector convention of Direct2D:
// x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
struct Transform {
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  static Transform Identity() { return {}; }
  // A rotation by `degrees` (clockwise on a y-down surface) about the
  // origin, followed by a translation to `to`.
  static Transform RotateThenTranslate(float degrees, PointF to);
  // A uniform scale about the origin, followed by a translation to `to`.
  static Transform ScaleThenTranslate(float scale, PointF to);
  PointF Apply(PointF p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
};

// How a frame ended.
enum class FrameEnd { kOk, kFailed, kTargetLost };

// Whether a text format could be made for the text that follows.
enum class TextStart {
  kReady,         // a format exists until EndText
  kNoFactory,     // no text support at all: texts are silently left out
  kFormatFailed,  // the format could not be made; the caller logs it
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void BeginFrame() = 0;
  virtual FrameEnd EndFrame() = 0;
  virtual void Clear(const ColorF& color) = 0;
  virtual void SetTransform(const Transform& transform) = 0;
  // The colour of the one brush that every later drawing call uses.
  virtual void SetColor(const ColorF& color) = 0;
  virtual void FillRectangle(const RectF& rect) = 0;
  virtual void DrawRectangle(const RectF& rect, float strokeWidth) = 0;
  virtual void DrawLine(PointF from, PointF to, float strokeWidth) = 0;
  // The 240-degree gauge outline of radius 100 around the origin; draws
  // nothing when the outline could not be made.
  virtual void DrawGaugeOutline(float strokeWidth) = 0;

  // Texts: each text gets a format of its own, made by BeginText (family
  // "メイリオ", normal weight, style and stretch, size `size`) and released by
  // EndText; the draw calls in between use it.
  virtual TextStart BeginText(float size) = 0;
  // Top-left aligned and wrapping inside `box`, not snapped to pixels.
  virtual void DrawText(std::wstring_view text, const RectF& box) = 0;
  // A layout of at most maxWidth x maxHeight, centred horizontally, its top
  // left at `origin`. A layout that cannot be made draws nothing.
  virtual void DrawCenteredText(std::wstring_view text, PointF origin, float maxWidth, float maxHeight) = 0;
  virtual void EndText() = 0;
};
