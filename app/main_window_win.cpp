// The main window procedure: one handler per message, everything else to the
// default procedure.
#include <windows.h>
#include <windowsx.h>

#include <mutex>

#include "app/monitors_win.h"
#include "app/mouse_win.h"
#include "app/popup_menu_win.h"
#include "app/private_messages.h"
#include "app/shell.h"
#include "app/shell_win.h"
#include "app/sizing_rule.h"
#include "app/tray_win.h"
#include "app/window_rules.h"
#include "app/worker_thread_win.h"
#include "config/app_config.h"
#include "diag/logger.h"
#include "measure/worker_state.h"
#include "render/dpi.h"
#include "render/layout.h"
#include "render/meter_drawer_win.h"

namespace {

// A scale of 1 stands for 96 DPI, so 144 gives dpiScale 1.5. The scale follows the horizontal
// value alone.
void StoreDpi(int x, int y) {
  dpiX = x;
  dpiY = y;
  dpiScale = static_cast<float>(x) / 96.0f;
}

// BeginPaint marks the update region as valid; without that pair of calls Windows would keep
// sending WM_PAINT. The device context in ps goes unused, since the drawer is handed the window
// itself.
void PaintNow(HWND window) {
  PAINTSTRUCT ps;
  BeginPaint(window, &ps);
  gMeterDrawer.Paint(window, gWorkerState);
  EndPaint(window, &ps);
}

// Runs inside CreateWindowExW, when MainWindow is still null, so each step gets the handle from
// the message instead.
LRESULT OnCreate(HWND window) {
  HDC screen = GetWindowDC(nullptr);
  StoreDpi(GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  RebuildMonitorRects();
  // Has to come before the worker starts, because the worker paints through this same drawer.
  if (gMeterDrawer.Init()) gMeterDrawer.CreateDeviceResources(window, gAppConfig->WindowWidth, gAppConfig->WindowHeight);
  // Without a worker there is nothing to measure, so the process ends here, before a tray icon
  // exists that would be left behind.
  if (!StartWorkerThread(window)) ExitProcess(0);
  TaskbarCreatedMessage();  // registered before the shell can announce a restart
  AddTrayIcon(window);
  return 0;
}

// Only asks the worker to stop. The wait for its end follows in wWinMain, once the quit message
// posted here has ended the message loop.
LRESULT OnDestroy(HWND window) {
  Logger::Print(L"Worker terminate");
  RequestWorkerStop();
  RemoveTrayIcon(window);
  PostQuitMessage(0);
  return 0;
}

LRESULT OnMove(HWND window, LPARAM lParam) {
  // StoreMove returns false while the window is minimised, so the off-screen position of that
  // state never reaches the settings.
  if (StoreMove(*gAppConfig, static_cast<uint32_t>(lParam), IsIconic(window))) gAppConfig->SaveSettings();
  return 0;
}

// The window is a WS_POPUP without a frame, so its client size equals its outer size. That is why
// the stored values can serve directly as window size at the next start.
LRESULT OnSize(HWND window, WPARAM wParam) {
  RECT client{};
  GetClientRect(window, &client);
  const bool minimized = wParam == SIZE_MINIMIZED || IsIconic(window);
  // False for an unchanged size as well, which spares both the save and the resize of the drawer.
  if (StoreSize(*gAppConfig, client.right, client.bottom, minimized)) {
    gAppConfig->SaveSettings();
    gMeterDrawer.Resize(gAppConfig->WindowWidth, gAppConfig->WindowHeight);
  }
  return 0;
}

LRESULT OnPaint(HWND window) {
  PaintNow(window);
  return 0;
}

// Windows has already filled in the structure, so the fields left alone keep the system's
// defaults.
LRESULT OnGetMinMaxInfo(LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  info->ptMinTrackSize.x = kMinTrackSize;
  info->ptMinTrackSize.y = kMinTrackSize;
  return 0;
}

LRESULT OnDisplayChange(HWND window) {
  PaintNow(window);
  RebuildMonitorRects();
  return 0;
}

LRESULT OnKeyDown(HWND window, WPARAM key) {
  HandleKeyDown(window, key);
  return 0;  // every key, never passed on
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  if (HandleCommand(window, LOWORD(wParam))) return 0;
  return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
}

LRESULT OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam) {
  HandleMouseMove(window, wParam, lParam);
  return 0;
}

// The message carries client coordinates, while the menu is placed in screen coordinates.
LRESULT OnRButtonUp(HWND window, LPARAM lParam) {
  POINT point{static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
  ClientToScreen(window, &point);
  ShowPopupMenu(window, point);
  return 0;
}

LRESULT OnSizing(WPARAM edge, LPARAM lParam) {
  auto* proposed = reinterpret_cast<RECT*>(lParam);
  SizingRect rect{proposed->left, proposed->top, proposed->right, proposed->bottom};
  ApplySizingRule(static_cast<int>(edge), rect, &ComputeWindowHeight);
  // The rule changes nothing but the bottom edge, so the other three need no copying back.
  proposed->bottom = rect.bottom;
  return TRUE;
}

LRESULT OnMoving(LPARAM lParam) {
  HandleMoving(reinterpret_cast<RECT*>(lParam));
  return 0;
}

LRESULT OnEnterSizeMove() {
  HandleEnterSizeMove();
  return 0;
}

LRESULT OnExitSizeMove() {
  HandleExitSizeMove();
  return 0;
}

// The suggested rectangle is not used: the window keeps its place and size.
LRESULT OnDpiChanged(WPARAM wParam) {
  const int x = LOWORD(wParam);
  const int y = HIWORD(wParam);
  // lParam, which holds the suggested rectangle, is not even passed in. The new values go both to
  // the shared globals and to the drawer.
  Logger::Print(L"DPICHANGED, %d,%d", x, y);
  StoreDpi(x, y);
  gMeterDrawer.SetDpi(static_cast<float>(x), static_cast<float>(y));
  return 0;
}

LRESULT OnTrayNotify(HWND window, LPARAM lParam) {
  HandleTrayNotify(window, lParam);
  return 0;
}

// The WM_SIZE that SetWindowPos causes runs inside it, under the drawing
// lock, so the render target changes size between two frames.
LRESULT OnUpdateWindowSize(HWND window) {
  const int width = gAppConfig->WindowWidth;
  // The height is derived from the width by the layout; the stored WindowHeight is ignored here
  // and updated by the WM_SIZE that follows.
  const int height = ComputeWindowHeight(width);
  // The lock is recursive, so handlers running inside SetWindowPos on this thread can take it
  // again without blocking.
  std::lock_guard<RecursiveLock> drawing(gMeterDrawer.lock);
  SetWindowPos(MainWindow ? MainWindow : window, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

LRESULT OnConfigDlgUpdated() {
  Logger::Print(L"WM_CONFIG_DLG_UPDATED");
  // Null until StartWorkerThread has built the state, and its lock is needed below.
  if (!gWorkerState) return 0;
  std::lock_guard<RecursiveLock> samples(gWorkerState->lock);
  gMeterDrawer.BuildTrafficScale();
  return 0;
}

// The shell restarted and every tray icon is gone: add ours again.
LRESULT OnTaskbarCreated(HWND window) {
  AddTrayIcon(window);
  return 0;
}

}  // namespace

// Runs on the thread that created the window and can be re-entered: calls such as SetWindowPos and
// DestroyWindow send further messages here before they return.
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:             return OnCreate(window);
    case WM_DESTROY:            return OnDestroy(window);
    case WM_MOVE:               return OnMove(window, lParam);
    case WM_SIZE:               return OnSize(window, wParam);
    case WM_PAINT:              return OnPaint(window);
    // Reports the background as erased, so the class brush is not painted over the meters before
    // each frame.
    case WM_ERASEBKGND:         return 1;
    case WM_GETMINMAXINFO:      return OnGetMinMaxInfo(lParam);
    case WM_DISPLAYCHANGE:      return OnDisplayChange(window);
    case WM_KEYDOWN:            return OnKeyDown(window, wParam);
    case WM_COMMAND:            return OnCommand(window, wParam, lParam);
    case WM_MOUSEMOVE:          return OnMouseMove(window, wParam, lParam);
    case WM_RBUTTONUP:          return OnRButtonUp(window, lParam);
    case WM_SIZING:             return OnSizing(wParam, lParam);
    case WM_MOVING:             return OnMoving(lParam);
    case WM_ENTERSIZEMOVE:      return OnEnterSizeMove();
    case WM_EXITSIZEMOVE:       return OnExitSizeMove();
    case WM_DPICHANGED:         return OnDpiChanged(wParam);
    case WM_TRAY_NOTIFY:        return OnTrayNotify(window, lParam);
    case WM_UPDATE_WINDOW_SIZE: return OnUpdateWindowSize(window);
    case WM_CONFIG_DLG_UPDATED: return OnConfigDlgUpdated();
    default:
      // The number is assigned at run time and cannot be a case label. If registration failed it
      // is 0, the value of WM_NULL, and the first test keeps that message from adding an icon.
      if (message != 0 && message == TaskbarCreatedMessage()) return OnTaskbarCreated(window);
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
