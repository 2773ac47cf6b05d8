#pragma once
// The renderer of the main window: Direct2D/DirectWrite resources, the gauge
// outline, the traffic scale, the frame histories and the drawing lock.
#include <windows.h>
#include <d2d1.h>
#include <dwrite.h>

#include "diag/lock.h"

struct WorkerState;

class MeterDrawer {
 public:
  bool Init();
  void CreateDeviceResources(HWND window, int width, int height);
  void Resize(int width, int height);
  void Paint(HWND window, WorkerState* state);
  void BuildTrafficScale();

  ID2D1HwndRenderTarget* renderTarget = nullptr;
  RecursiveLock lock;  // the drawing lock
};

// The one renderer, constructed before the entry point runs.
extern MeterDrawer gMeterDrawer;
