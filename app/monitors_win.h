#pragma once
// The monitor list and the hold-inside-the-monitor rule of the move loop.
#include <windows.h>

// Empties MonitorRects and enumerates the monitors again.
void RebuildMonitorRects();
// WM_ENTERSIZEMOVE / WM_MOVING / WM_EXITSIZEMOVE, each only with FitToDesktop on.
void HandleEnterSizeMove();
void HandleMoving(RECT* proposed);
void HandleExitSizeMove();
