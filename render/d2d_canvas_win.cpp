/*
 * Carries out the canvas calls on a Direct2D render target, and builds the gauge outline as a
 * reusable geometry. All shapes and texts share one brush, so the colour set last applies to
 * whatever is drawn next. Text depends on a format held between BeginText and EndText; without it
 * the text calls draw nothing. Drawing calls return no result, so errors show up in EndFrame.
 */
#include "render/d2d_canvas_win.h"

#include <cmath>

namespace {

D2D1_COLOR_F ToD2D(const ColorF& c) { return D2D1::ColorF(c.r, c.g, c.b, c.a); }
D2D1_RECT_F ToD2D(const RectF& r) { return D2D1::RectF(r.left, r.top, r.right, r.bottom); }

// Angle 0 points left and angles grow clockwise on a y-down surface: 90 gives (0, -100), the top,
// and 210 gives about (86.6, 50), lower right.
D2D1_POINT_2F PointOfAngle(float degrees) {
  const float radians = degrees * kDegreesToRadians;
  return D2D1::Point2F(-100.0f * std::cos(radians), -100.0f * std::sin(radians));
}

}  // namespace

// If Open or Close fails, the geometry already created stays in *outline and is the caller's to
// release.
HRESULT CreateGaugeOutline(ID2D1Factory* factory, float startAngle, float endAngle, ID2D1PathGeometry** outline) {
  *outline = nullptr;
  HRESULT hr = factory->CreatePathGeometry(outline);
  if (FAILED(hr)) return hr;
  ID2D1GeometrySink* sink = nullptr;
  hr = (*outline)->Open(&sink);
  if (FAILED(hr)) return hr;
  sink->BeginFigure(D2D1::Point2F(0, 0), D2D1_FIGURE_BEGIN_FILLED);
  sink->AddLine(PointOfAngle(startAngle));
  // The three middle points are fixed: right for a start at or below 0
  // degrees and an end at or above 180.
  const D2D1_POINT_2F ends[] = {D2D1::Point2F(-100, 0), D2D1::Point2F(0, -100), D2D1::Point2F(100, 0),
                                PointOfAngle(endAngle)};
  // Every arc must span less than 180 degrees for the small arc size to pick the right one. From
  // -30 to 210 the spans are 30, 90, 90 and 30.
  for (const D2D1_POINT_2F& end : ends) {
    sink->AddArc(D2D1::ArcSegment(end, D2D1::SizeF(100, 100), 0, D2D1_SWEEP_DIRECTION_CLOCKWISE, D2D1_ARC_SIZE_SMALL));
  }
  sink->AddLine(D2D1::Point2F(0, 0));
  sink->EndFigure(D2D1_FIGURE_END_OPEN);
  // Errors from the sink calls above are reported only here. The sink is released whatever the
  // result.
  hr = sink->Close();
  sink->Release();
  return hr;
}

void Direct2DCanvas::BeginFrame() { target_->BeginDraw(); }

FrameEnd Direct2DCanvas::EndFrame() {
  // Releases a format that a caller left open, so none outlives its frame.
  EndText();
  endResult_ = target_->EndDraw(nullptr, nullptr);
  // Tested first because this code is itself a failure and would otherwise be reported as kFailed.
  if (endResult_ == static_cast<HRESULT>(D2DERR_RECREATE_TARGET)) return FrameEnd::kTargetLost;
  return FAILED(endResult_) ? FrameEnd::kFailed : FrameEnd::kOk;
}

void Direct2DCanvas::Clear(const ColorF& color) {
  const D2D1_COLOR_F c = ToD2D(color);
  target_->Clear(&c);
}

void Direct2DCanvas::SetTransform(const Transform& t) {
  const D2D1_MATRIX_3X2_F m = D2D1::Matrix3x2F(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
  target_->SetTransform(&m);
}

void Direct2DCanvas::SetColor(const ColorF& color) {
  const D2D1_COLOR_F c = ToD2D(color);
  brush_->SetColor(&c);
}

void Direct2DCanvas::FillRectangle(const RectF& rect) {
  const D2D1_RECT_F r = ToD2D(rect);
  target_->FillRectangle(&r, brush_);
}

void Direct2DCanvas::DrawRectangle(const RectF& rect, float strokeWidth) {
  const D2D1_RECT_F r = ToD2D(rect);
  target_->DrawRectangle(&r, brush_, strokeWidth, nullptr);
}

void Direct2DCanvas::DrawLine(PointF from, PointF to, float strokeWidth) {
  target_->DrawLine(D2D1::Point2F(from.x, from.y), D2D1::Point2F(to.x, to.y), brush_, strokeWidth, nullptr);
}

void Direct2DCanvas::DrawGaugeOutline(float strokeWidth) {
  if (outline_) target_->DrawGeometry(outline_, brush_, strokeWidth, nullptr);
}

TextStart Direct2DCanvas::BeginText(float size) {
  // Drops any earlier format, as CreateTextFormat would overwrite the only pointer to it.
  EndText();
  if (!writeFactory_) return TextStart::kNoFactory;
  const HRESULT hr =
      writeFactory_->CreateTextFormat(L"メイリオ", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
                                      DWRITE_FONT_STRETCH_NORMAL, size, L"", &format_);
  if (FAILED(hr) || !format_) {
    // Keeps the draw calls and EndText from using a format that does not exist.
    format_ = nullptr;
    return TextStart::kFormatFailed;
  }
  return TextStart::kReady;
}

void Direct2DCanvas::DrawText(std::wstring_view text, const RectF& box) {
  if (!format_) return;
  const D2D1_RECT_F r = ToD2D(box);
  target_->DrawText(text.data(), static_cast<UINT32>(text.size()), format_, &r, brush_,
                    D2D1_DRAW_TEXT_OPTIONS_NO_SNAP, DWRITE_MEASURING_MODE_NATURAL);
}

void Direct2DCanvas::DrawCenteredText(std::wstring_view text, PointF origin, float maxWidth, float maxHeight) {
  if (!format_) return;
  IDWriteTextLayout* layout = nullptr;
  const HRESULT hr = writeFactory_->CreateTextLayout(text.data(), static_cast<UINT32>(text.size()), format_,
                                                     maxWidth, maxHeight, &layout);
  if (FAILED(hr) || !layout) return;
  // Set on the layout, not on the format, so texts drawn by DrawText stay left aligned.
  layout->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_CENTER);
  target_->DrawTextLayout(D2D1::Point2F(origin.x, origin.y), layout, brush_, D2D1_DRAW_TEXT_OPTIONS_NONE);
  layout->Release();
}

// Harmless to repeat: clearing the pointer makes a second call do nothing, which BeginText,
// EndFrame and the destructor rely on.
void Direct2DCanvas::EndText() {
  if (format_) {
    format_->Release();
    format_ = nullptr;
  }
}
