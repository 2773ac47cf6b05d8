/*
 * Draws gauges through the real Direct2D canvas and checks single pixels of the result, then runs
 * the window drawer against a real window. The pixel tests share a fixture that binds a render
 * target to a bitmap in memory. Within a test the frame is begun, cleared, drawn and ended, and
 * GDI is flushed before a pixel is read. The window test covers the drawer's order of calls: Init,
 * then device resources, then painting and resizing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <windows.h>
#include <d2d1.h>
#include <dwrite.h>

#include "render/d2d_canvas_win.h"
#include "render/frame.h"
#include "render/gauge.h"
#include "render/meter_drawer_win.h"
#include "render/scales.h"
#include "support/log_capture.h"
#include "support/scoped_config.h"

namespace {

// Takes the pointer by reference so that it is null afterwards. Null is accepted because TearDown
// also runs when SetUp stopped halfway and left later objects uncreated.
template <typename T>
void Release(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// A 150 x 150 offscreen surface: a DC render target bound to a DIB section.
class Offscreen : public ::testing::Test {
 protected:
  // The order matters: the outline and the target come from the factory, and the brush comes from
  // the target. The ASSERT macros stop at the first failure, so no step works on a null object.
  void SetUp() override {
    ASSERT_HRESULT_SUCCEEDED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                                               reinterpret_cast<void**>(&factory)));
    ASSERT_HRESULT_SUCCEEDED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                                 reinterpret_cast<IUnknown**>(&writeFactory)));
    // The same start and end angles as the GaugeStyle values in the tests; the outline is built
    // once and does not follow the style passed to DrawGauge.
    CreateGaugeOutline(factory, -30, 210, &outline);
    // At 96 DPI one drawing unit is one pixel, so the gauge geometry can be compared with pixel
    // positions directly. A DC render target needs this BGRA format together with ignored or
    // premultiplied alpha.
    const D2D1_RENDER_TARGET_PROPERTIES props = D2D1::RenderTargetProperties(
        D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE), 96, 96);
    ASSERT_HRESULT_SUCCEEDED(factory->CreateDCRenderTarget(&props, &target));
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    // A positive height would store the bottom row first, and Pixel would then read the image
    // upside down.
    info.bmiHeader.biHeight = -kSize;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The pixel memory belongs to the bitmap, so the pointer is dead once TearDown deletes the
    // bitmap.
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    old = SelectObject(dc, bitmap);
    const RECT rect{0, 0, kSize, kSize};
    // A DC render target has nothing to draw on until it is bound, so this has to come before the
    // first frame.
    ASSERT_HRESULT_SUCCEEDED(target->BindDC(dc, &rect));
    const D2D1_COLOR_F white = D2D1::ColorF(1, 1, 1, 1);
    ASSERT_HRESULT_SUCCEEDED(target->CreateSolidColorBrush(&white, nullptr, &brush));
  }
  // Releases in reverse order of creation, with the target given up before the DC it is bound to.
  void TearDown() override {
    Release(brush);
    Release(target);
    Release(outline);
    Release(writeFactory);
    Release(factory);
    if (dc) {
      // A bitmap cannot be deleted while it is selected into a DC, so the original object goes
      // back first.
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
  }
  // Gives 0xRRGGBB; the mask drops the fourth byte, which BI_RGB leaves undefined. Rows of 32-bit
  // pixels have no padding, so (140, 20) is simply element 20 * 150 + 140 = 3140.
  uint32_t Pixel(int x, int y) const { return pixels[y * kSize + x] & 0xFFFFFF; }

  static constexpr int kSize = 150;
  ID2D1Factory* factory = nullptr;
  IDWriteFactory* writeFactory = nullptr;
  ID2D1PathGeometry* outline = nullptr;
  ID2D1DCRenderTarget* target = nullptr;
  ID2D1SolidColorBrush* brush = nullptr;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* pixels = nullptr;
};

}  // namespace

TEST_F(Offscreen, GaugeShowsItsBoxAndNeedle) {
  Direct2DCanvas canvas(target, brush, writeFactory, outline);
  MeterConfig config{MeterId::CPU, 1, 0x203040};
  MeterItem item;
  // The text disagrees with the value on purpose of the check below: the needle is grey and
  // upright, so percent drives it and not the label.
  item.label = L"CPU (95%)";
  item.percent = 50;  // needle straight up from (75, 105) to (75, 40.2)
  item.scale = PercentScale();
  item.config = &config;
  canvas.BeginFrame();
  canvas.Clear(kClearColor);
  DrawGauge(canvas, GaugeStyle{-30, 210, false}, RectF{0, 0, 150, 150}, item);
  ASSERT_EQ(canvas.EndFrame(), FrameEnd::kOk);
  // GDI may batch its work, so the bitmap's memory is reliable only after a flush.
  GdiFlush();

  EXPECT_EQ(Pixel(140, 20), 0x203040u);  // inside the box, clear of the gauge
  EXPECT_EQ(Pixel(75, 45), 0xC0C0C0u);   // near the needle's tip, light grey
  EXPECT_EQ(Pixel(75, 90), 0xC0C0C0u);   // along the needle
  // Five pixels from the needle's axis, and the needle is 3 wide, so the fill colour must show.
  EXPECT_EQ(Pixel(80, 45), 0x203040u);   // beside it
}

TEST_F(Offscreen, TheBandColourFollowsTheValue) {
  Direct2DCanvas canvas(target, brush, writeFactory, outline);
  MeterItem item;
  item.percent = 95;  // red, needle towards the lower right
  item.scale = PercentScale();
  canvas.BeginFrame();
  canvas.Clear(kClearColor);
  DrawGauge(canvas, GaugeStyle{-30, 210, false}, RectF{0, 0, 150, 150}, item);
  ASSERT_EQ(canvas.EndFrame(), FrameEnd::kOk);
  GdiFlush();
  // At 95 percent the needle points at 198 degrees: 40 units out from the centre.
  const float a = 198 * 3.1415927f / 180;
  // The angle is measured from the left, clockwise on screen, hence the minus signs. Here cos is
  // -0.951 and sin is -0.309, which gives (75 + 38.0, 105 + 12.4), rounded to pixel (113, 117).
  const int x = static_cast<int>(75 - 40 * std::cos(a) + 0.5f), y = static_cast<int>(105 - 40 * std::sin(a) + 0.5f);
  EXPECT_EQ(Pixel(x, y), 0xFF4040u);
  EXPECT_EQ(Pixel(140, 20), 0x0A0A0Au);  // no config: the clear colour shows
}

TEST(MeterDrawerWin, InitPaintsAWindowAndKeepsItsHistories) {
  ScopedConfig config;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"GaugeletRenderTest";
  RegisterClassW(&wc);
  // A popup without borders has a client area equal to the window size, so 300 x 452 is also the
  // drawing size. The window is not shown.
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"render test", WS_POPUP, 400, 300, 300, 452, nullptr,
                                nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  {
    LogCapture log;
    // Lives in the inner block so that it is destroyed, with its render target, before
    // DestroyWindow takes the window away.
    MeterDrawer drawer;
    drawer.Resize(300, 452);  // no target yet: nothing happens
    EXPECT_EQ(drawer.CreateDeviceResources(window, 300, 452), E_FAIL);  // no factory before Init
    ASSERT_TRUE(drawer.Init());
    EXPECT_NE(drawer.gaugeOutline, nullptr);
    ASSERT_HRESULT_SUCCEEDED(drawer.CreateDeviceResources(window, 300, 452));
    ASSERT_NE(drawer.renderTarget, nullptr);
    ASSERT_NE(drawer.brush, nullptr);
    float dx = 0, dy = 0;
    drawer.renderTarget->GetDpi(&dx, &dy);
    EXPECT_FLOAT_EQ(dx, 96);  // the window's DPI, as dpiX / dpiY say

    WorkerState state;
    // Two samples are needed, because a frame is composed only when a network rate can be formed.
    state.trafficSamples = {{0, 0, 1000}, {0, 0, 2000}};
    state.cpuSamples = {{30, 30}};
    config->MeterConfigs = {MeterConfig{MeterId::CPU, 1}};
    drawer.BuildTrafficScale();
    for (int i = 0; i < 3; ++i) drawer.Paint(window, &state);
    // A null state still clears and is timed but composes nothing: hence four draw times against
    // three counted frames.
    drawer.Paint(window, nullptr);
    EXPECT_EQ(drawer.drawTimes.size(), 4u);
    EXPECT_EQ(drawer.frameCount, 3);
    drawer.Resize(320, 472);
    // The DPI is logged once over the whole sequence; neither the refused creation before Init nor
    // the resizing adds a line.
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"DPI: 96"});
  }
  DestroyWindow(window);
}
