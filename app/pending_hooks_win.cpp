// Hooks of the main window whose behaviour arrives with later work: the
// mouse drag, the monitor list and fit-to-desktop, the settings and About
// dialogs. Each does nothing yet; replace it where its real home is built.
#include "app/dialogs_win.h"
#include "app/monitors_win.h"
#include "app/mouse_win.h"

void HandleMouseMove(HWND, WPARAM, LPARAM) {}

void RebuildMonitorRects() {}
void HandleEnterSizeMove() {}
void HandleMoving(RECT*) {}
void HandleExitSizeMove() {}

void OpenSettingsDialog(HWND) {}
void OpenAboutDialog(HWND) {}
