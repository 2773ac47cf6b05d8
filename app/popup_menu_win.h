#pragma once
// The popup menu, the letter keys and the commands of the main window.
#include <windows.h>

// Opens menu 129 with its check marks at `screenPoint`.
void ShowPopupMenu(HWND window, POINT screenPoint);
// WM_KEYDOWN: every key is consumed.
void HandleKeyDown(HWND window, WPARAM virtualKey);
// WM_COMMAND: false for an id that is not ours.
bool HandleCommand(HWND window, UINT id);
