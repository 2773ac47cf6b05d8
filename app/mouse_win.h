#pragma once
// Mouse drag and resize of the borderless main window.
#include <windows.h>

// WM_MOUSEMOVE: sizing cursor at the edges; with the left button down,
// hands the drag to the system's move or size loop.
void HandleMouseMove(HWND window, WPARAM keys, LPARAM point);
