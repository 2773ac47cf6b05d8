#pragma once
// The notification-area icon: added with the window, again whenever the
// shell restarts, removed when the window is destroyed.
#include <windows.h>

void AddTrayIcon(HWND window);
void RemoveTrayIcon(HWND window);
// The shell's "TaskbarCreated" message (0 when it could not be registered).
UINT TaskbarCreatedMessage();
// WM_TRAY_NOTIFY: lParam is the mouse message that happened on the icon.
void HandleTrayNotify(HWND window, LPARAM mouseMessage);
