#pragma once
// Process-wide values of the shell that only the Windows side uses.
#include <windows.h>

#include <string>

extern HINSTANCE AppInstance;
extern wchar_t AppTitle[100];         // string 103
extern wchar_t WindowClassName[100];  // string 109
extern HWND MainWindow;
extern HWND ConfigDlgWindow;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The full path of a module, however long it is.
std::wstring ModulePath(HMODULE module);
