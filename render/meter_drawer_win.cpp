/*
 * Owns the Direct2D and DirectWrite objects and draws frames into the window with them. Init makes
 * the long-lived factories and outline once; the render target and brush are made on demand by
 * Paint and dropped together when the device is lost. Resize, SetDpi and Paint take the same
 * drawing lock, because the single-threaded factory does no locking of its own.
 */
#include "render/meter_drawer_win.h"

#include <mutex>

#include "config/app_config.h"
#include "diag/logger.h"
#include "render/d2d_canvas_win.h"
#include "render/dpi.h"
#include "render/frame.h"
#include "render/scales.h"

MeterDrawer gMeterDrawer;

namespace {

template <typename T>
void ReleaseAndClear(T*& object) {
  if (object) {
    object->Release();
    object = nullptr;
  }
}

// Read once per frame and passed on by value, so one frame works with one set of values.
DpiValues CurrentDpi() { return DpiValues{dpiX.load(), dpiY.load(), dpiScale.load()}; }

}  // namespace

// Each release gives up only the reference held here, and pointers that were never filled are null
// and skipped.
MeterDrawer::~MeterDrawer() {
  ReleaseAndClear(factory);
  ReleaseAndClear(writeFactory);
  ReleaseAndClear(gaugeOutline);
  ReleaseAndClear(renderTarget);
  ReleaseAndClear(brush);
}

bool MeterDrawer::Init() {
  HRESULT hr = D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                                 reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) {
    // Null marks the factory as missing, which CreateDeviceResources and the destructor both test.
    factory = nullptr;
    Logger::Print(L"cannot init D2D1Factory");
    return false;
  }
  hr = DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                           reinterpret_cast<IUnknown**>(&writeFactory));
  if (FAILED(hr)) {
    writeFactory = nullptr;
    Logger::Print(L"cannot init DWriteFactory");
    return false;
  }
  // Without an outline (or with an empty one) the gauges are drawn without
  // it; nothing to report.
  CreateGaugeOutline(factory, startAngle, endAngle, &gaugeOutline);
  return true;
}

// Takes no lock itself; Paint calls it with the drawing lock held. A call with both objects
// present costs nothing, so it can run before every frame.
HRESULT MeterDrawer::CreateDeviceResources(HWND window, int width, int height) {
  if (renderTarget && brush) return S_OK;
  if (!factory) return E_FAIL;
  if (!renderTarget) {
    Logger::Print(L"DPI: %d", static_cast<int>(GetDpiForWindow(window)));
    // The window's own DPI, not the desktop's: a target rebuilt after a loss
    // must keep the scale that the layout divides by.
    const D2D1_RENDER_TARGET_PROPERTIES props =
        D2D1::RenderTargetProperties(D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1::PixelFormat(),
                                     static_cast<float>(dpiX.load()), static_cast<float>(dpiY.load()));
    const D2D1_HWND_RENDER_TARGET_PROPERTIES windowProps = D2D1::HwndRenderTargetProperties(
        window, D2D1::SizeU(static_cast<UINT32>(width), static_cast<UINT32>(height)), D2D1_PRESENT_OPTIONS_NONE);
    const HRESULT hr = factory->CreateHwndRenderTarget(&props, &windowProps, &renderTarget);
    if (FAILED(hr)) {
      renderTarget = nullptr;
      Logger::Print(L"cannot init HwndRenderTarget");
      return hr;
    }
    renderTarget->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  }
  // A brush that failed before is tried again: no frame is drawn without it.
  const D2D1_COLOR_F white = D2D1::ColorF(1, 1, 1, 1);
  const HRESULT hr = renderTarget->CreateSolidColorBrush(&white, nullptr, &brush);
  if (FAILED(hr)) {
    brush = nullptr;
    Logger::Print(L"cannot init SolidColorBrush");
    return hr;
  }
  return S_OK;
}

void MeterDrawer::Resize(int width, int height) {
  std::lock_guard<RecursiveLock> hold(lock);
  // Without a target there is nothing to resize: the next Paint creates one from the client area
  // of that moment.
  if (!renderTarget) return;
  const D2D1_SIZE_U size = D2D1::SizeU(static_cast<UINT32>(width), static_cast<UINT32>(height));
  renderTarget->Resize(&size);
}

void MeterDrawer::SetDpi(float x, float y) {
  std::lock_guard<RecursiveLock> hold(lock);
  if (renderTarget) renderTarget->SetDpi(x, y);
}

// The brush belongs to the target that created it, so it cannot outlive it and both go together.
void MeterDrawer::DropDeviceResources() {
  ReleaseAndClear(renderTarget);
  ReleaseAndClear(brush);
}

void MeterDrawer::Paint(HWND window, WorkerState* state) {
  std::lock_guard<RecursiveLock> hold(lock);
  RECT client{};
  GetClientRect(window, &client);
  // The left and top of a client rectangle are 0, so right and bottom are its width and height.
  // The target takes this real size, while the frame below is laid out with the configured one.
  HRESULT hr = CreateDeviceResources(window, client.right, client.bottom);
  if (SUCCEEDED(hr)) {
    Direct2DCanvas canvas(renderTarget, brush, writeFactory, gaugeOutline);
    const float width = gAppConfig ? static_cast<float>(gAppConfig->WindowWidth.load()) : client.right;
    const float height = gAppConfig ? static_cast<float>(gAppConfig->WindowHeight.load()) : client.bottom;
    // Frame composition reads the settings; without them only the clear colour is drawn.
    PaintFrame(*this, canvas, gAppConfig ? state : nullptr, width, height, CurrentDpi());
    hr = canvas.endResult();
  }
  // The lost device's objects are useless from here on; the next Paint finds both pointers null
  // and builds new ones.
  if (hr == static_cast<HRESULT>(D2DERR_RECREATE_TARGET)) {
    Logger::Print(L"D2DERR_RECREATE_TARGET");
    DropDeviceResources();
  }
}

void MeterDrawer::BuildTrafficScale() {
  // The leading :: is needed because the member of the same name hides the free function. Without
  // settings the scale keeps its current marks.
  if (gAppConfig) ::BuildTrafficScale(trafficScale, gAppConfig->TrafficMax.load());
}
