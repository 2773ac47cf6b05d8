#pragma once
// The two dialogs the main window opens.
#include <windows.h>

// Command 32781: create the modeless settings dialog or bring it forward.
void OpenSettingsDialog(HWND owner);
// Command 104: the modal About dialog owned by the main window.
void OpenAboutDialog(HWND owner);
