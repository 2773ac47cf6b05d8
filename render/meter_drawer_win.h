#pragma once
// The renderer of the main window: Direct2D/DirectWrite resources, the gauge
// outline, the traffic scale, the frame histories and the drawing lock.
#include <windows.h>
#include <d2d1.h>
#include <dwrite.h>

#include "diag/lock.h"
#include "render/drawer_state.h"

struct WorkerState;

class MeterDrawer : public DrawerState {
 public:
  MeterDrawer() = default;
  ~MeterDrawer();
  MeterDrawer(const MeterDrawer&) = delete;
  MeterDrawer& operator=(const MeterDrawer&) = delete;

  // The factories and the gauge outline; true on success. Logs
  // "cannot init D2D1Factory" / "cannot init DWriteFactory".
  bool Init();
  // The render target (at the window's DPI, dpiX x dpiY) and the brush, made
  // when missing. A frame is drawn only after this succeeded.
  HRESULT CreateDeviceResources(HWND window, int width, int height);
  // Resizes the render target, if one exists, under the drawing lock.
  void Resize(int width, int height);
  // Passes a new DPI to the render target, if one exists, under the lock.
  void SetDpi(float x, float y);
  // Draws one frame; `state` may be null (only the clear colour then).
  void Paint(HWND window, WorkerState* state);
  // Rebuilds the network scale from TrafficMax.
  void BuildTrafficScale();

  ID2D1HwndRenderTarget* renderTarget = nullptr;
  ID2D1SolidColorBrush* brush = nullptr;
  ID2D1Factory* factory = nullptr;
  ID2D1PathGeometry* gaugeOutline = nullptr;
  IDWriteFactory* writeFactory = nullptr;
  RecursiveLock lock;  // the drawing lock

 private:
  void DropDeviceResources();
};

// The one renderer, constructed before the entry point runs.
extern MeterDrawer gMeterDrawer;
