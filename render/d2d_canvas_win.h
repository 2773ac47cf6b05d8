#pragma once
// The Direct2D/DirectWrite side of the drawing seam, for any render target:
// the window's, or an offscreen one.
#include <windows.h>
#include <d2d1.h>
#include <dwrite.h>

#include "render/canvas.h"

// The gauge outline: a 240-degree pie of radius 100 around the origin,
// open at the bottom (a line, four arcs and a line).
HRESULT CreateGaugeOutline(ID2D1Factory* factory, float startAngle, float endAngle, ID2D1PathGeometry** outline);

class Direct2DCanvas : public Canvas {
 public:
  // None of the objects is owned; `writeFactory` and `outline` may be null.
  Direct2DCanvas(ID2D1RenderTarget* target, ID2D1SolidColorBrush* brush, IDWriteFactory* writeFactory,
                 ID2D1Geometry* outline)
      : target_(target), brush_(brush), writeFactory_(writeFactory), outline_(outline) {}
  ~Direct2DCanvas() override { EndText(); }

  void BeginFrame() override;
  FrameEnd EndFrame() override;
  void Clear(const ColorF& color) override;
  void SetTransform(const Transform& transform) override;
  void SetColor(const ColorF& color) override;
  void FillRectangle(const RectF& rect) override;
  void DrawRectangle(const RectF& rect, float strokeWidth) override;
  void DrawLine(PointF from, PointF to, float strokeWidth) override;
  void DrawGaugeOutline(float strokeWidth) override;
  TextStart BeginText(float size) override;
  void DrawText(std::wstring_view text, const RectF& box) override;
  void DrawCenteredText(std::wstring_view text, PointF origin, float maxWidth, float maxHeight) override;
  void EndText() override;

  // The result of the last EndDraw.
  HRESULT endResult() const { return endResult_; }

 private:
  ID2D1RenderTarget* target_;
  ID2D1SolidColorBrush* brush_;
  IDWriteFactory* writeFactory_;
  ID2D1Geometry* outline_;
  IDWriteTextFormat* format_ = nullptr;
  HRESULT endResult_ = S_OK;
};
