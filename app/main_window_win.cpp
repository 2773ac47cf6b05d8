// The main window procedure: one handler per message, everything else to the
// default procedure.
#include <windows.h>
#include <windowsx.h>

#include "app/shell.h"
#include "app/shell_win.h"
#include "app/window_rules.h"
#include "config/app_config.h"
#include "diag/logger.h"

namespace {

LRESULT OnCreate(HWND) { return 0; }

LRESULT OnDestroy(HWND) {
  Logger::Print(L"Worker terminate");
  PostQuitMessage(0);
  return 0;
}

LRESULT OnMove(HWND window, LPARAM lParam) {
  if (StoreMove(*gAppConfig, static_cast<uint32_t>(lParam), IsIconic(window))) gAppConfig->SaveSettings();
  return 0;
}

LRESULT OnSize(HWND window, WPARAM wParam) {
  RECT client{};
  GetClientRect(window, &client);
  const bool minimized = wParam == SIZE_MINIMIZED || IsIconic(window);
  if (StoreSize(*gAppConfig, client.right, client.bottom, minimized)) gAppConfig->SaveSettings();
  return 0;
}

LRESULT OnPaint(HWND window) {
  PAINTSTRUCT ps;
  BeginPaint(window, &ps);
  EndPaint(window, &ps);
  return 0;
}

LRESULT OnGetMinMaxInfo(LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  info->ptMinTrackSize.x = kMinTrackSize;
  info->ptMinTrackSize.y = kMinTrackSize;
  return 0;
}

LRESULT OnKeyDown(HWND window, WPARAM key) {
  switch (key) {
    case VK_F12:
      PostMessageW(window, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:        return OnCreate(window);
    case WM_DESTROY:       return OnDestroy(window);
    case WM_MOVE:          return OnMove(window, lParam);
    case WM_SIZE:          return OnSize(window, wParam);
    case WM_PAINT:         return OnPaint(window);
    case WM_ERASEBKGND:    return 1;
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(lParam);
    case WM_KEYDOWN:       return OnKeyDown(window, wParam);
    default:               return DefWindowProcW(window, message, wParam, lParam);
  }
}
