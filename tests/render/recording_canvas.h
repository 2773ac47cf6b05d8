/*
 * Stands in for a real surface: a drawing call appends a DrawOp stamped with the pending colour
 * and transform, which SetColor and SetTransform replace. Clear goes to a list of its own, so its
 * order relative to the drawing calls is not kept. Text is bracketed: BeginText opens a format if
 * textStart is kReady, the text calls count draws made without one, and EndText closes it. Tests
 * choose textStart and endResult beforehand, then read the records and counters.
 */
#pragma once
// A canvas that records every drawing call with the colour and transform in
// force, for exact checks of coordinates and colours.
#include <cmath>
#include <string>
#include <vector>

#include "render/canvas.h"

// Coordinates stay as the caller passed them, before the transform. Fields that a kind does not
// use keep their defaults.
struct DrawOp {
  enum Kind { kFill, kRect, kLine, kOutline, kText, kCenteredText } kind;
  ColorF color;
  Transform transform;
  RectF rect{};        // kFill, kRect, kText
  PointF from{}, to{};  // kLine
  float stroke = 0;    // kRect, kLine, kOutline
  float textSize = 0;  // kText, kCenteredText
  std::wstring text;
  PointF origin{};  // kCenteredText
  float maxWidth = 0, maxHeight = 0;

  // A line's end points on the surface.
  PointF From() const { return transform.Apply(from); }
  PointF To() const { return transform.Apply(to); }
};

class RecordingCanvas : public Canvas {
 public:
  void BeginFrame() override { ++begins; }
  FrameEnd EndFrame() override {
    ++ends;
    return endResult;
  }
  void Clear(const ColorF& color) override { clears.push_back(color); }
  void SetTransform(const Transform& transform) override { transform_ = transform; }
  void SetColor(const ColorF& color) override { color_ = color; }
  void FillRectangle(const RectF& rect) override { Add(DrawOp::kFill).rect = rect; }
  void DrawRectangle(const RectF& rect, float strokeWidth) override {
    DrawOp& op = Add(DrawOp::kRect);
    op.rect = rect;
    op.stroke = strokeWidth;
  }
  void DrawLine(PointF from, PointF to, float strokeWidth) override {
    DrawOp& op = Add(DrawOp::kLine);
    op.from = from;
    op.to = to;
    op.stroke = strokeWidth;
  }
  void DrawGaugeOutline(float strokeWidth) override { Add(DrawOp::kOutline).stroke = strokeWidth; }
  TextStart BeginText(float size) override {
    // Counts the call whatever the answer, whereas EndText counts a release only after a kReady
    // start.
    ++formatsMade;
    textSize_ = size;
    open_ = textStart == TextStart::kReady;
    return textStart;
  }
  void DrawText(std::wstring_view text, const RectF& box) override {
    if (!open_) ++drawsWithoutFormat;
    DrawOp& op = Add(DrawOp::kText);
    // Copies the characters, so the record outlives the caller's view.
    op.text = text;
    op.rect = box;
    op.textSize = textSize_;
  }
  void DrawCenteredText(std::wstring_view text, PointF origin, float maxWidth, float maxHeight) override {
    if (!open_) ++drawsWithoutFormat;
    DrawOp& op = Add(DrawOp::kCenteredText);
    op.text = text;
    op.origin = origin;
    op.maxWidth = maxWidth;
    op.maxHeight = maxHeight;
    op.textSize = textSize_;
  }
  void EndText() override {
    if (open_) ++formatsReleased;
    open_ = false;
  }

  std::vector<DrawOp> Of(DrawOp::Kind kind) const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops)
      if (op.kind == kind) out.push_back(op);
    return out;
  }

  // BeginFrame resets nothing, so records and counters add up over several frames.
  std::vector<DrawOp> ops;
  std::vector<ColorF> clears;
  int begins = 0, ends = 0;
  int formatsMade = 0, formatsReleased = 0, drawsWithoutFormat = 0;
  TextStart textStart = TextStart::kReady;  // what BeginText answers
  FrameEnd endResult = FrameEnd::kOk;

 private:
  DrawOp& Add(DrawOp::Kind kind) {
    // The reference holds only until the next Add, as a growing vector may move its elements.
    DrawOp& op = ops.emplace_back(DrawOp{kind, color_, transform_});
    return op;
  }
  ColorF color_{};
  Transform transform_{};
  float textSize_ = 0;
  bool open_ = false;
};

inline float Distance(PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }
