#include "render/meter_drawer_win.h"

MeterDrawer gMeterDrawer;

// The drawing surface comes with the renderer; until then nothing is drawn.
bool MeterDrawer::Init() { return false; }
void MeterDrawer::CreateDeviceResources(HWND, int, int) {}
void MeterDrawer::Resize(int, int) {}
void MeterDrawer::Paint(HWND, WorkerState*) {}
void MeterDrawer::BuildTrafficScale() {}
