/*
 * Links the window to its tray icon, whose clicks arrive as WM_TRAY_NOTIFY and either toggle the
 * window or open the popup menu. The window handle and uID together identify the icon, so adding
 * and removing must use the same pair.
 */
#include "app/tray_win.h"

#include <shellapi.h>

#include "app/popup_menu_win.h"
#include "app/private_messages.h"
#include "app/shell_win.h"
#include "config/app_config.h"
#include "diag/logger.h"
#include "res/resource.h"

void AddTrayIcon(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 0;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = WM_TRAY_NOTIFY;
  data.hIcon = LoadIconW(AppInstance, MAKEINTRESOURCEW(IDI_GAUGELET));
  // szTip holds 128 characters; a longer name is cut to 127 and still terminated.
  lstrcpynW(data.szTip, gAppConfig ? gAppConfig->IniSection.c_str() : L"Gaugelet", 128);
  Shell_NotifyIconW(NIM_ADD, &data);
}

void RemoveTrayIcon(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 0;
  Shell_NotifyIconW(NIM_DELETE, &data);
}

UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

void HandleTrayNotify(HWND window, LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDOWN: {
      const bool visible = IsWindowVisible(window) != FALSE;
      Logger::Print(L"visible: %s", visible ? L"yes" : L"no");
      // A minimised window still counts as visible, so without this test the click would hide it.
      if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);  // a minimised window comes back, hidden or not
      } else {
        ShowWindow(window, visible ? SW_HIDE : SW_SHOW);
      }
      break;
    }
    case WM_RBUTTONUP: {
      // The message brings no position along, so the menu opens at the cursor.
      POINT cursor{};
      GetCursorPos(&cursor);
      ShowPopupMenu(window, cursor);
      break;
    }
    default:
      break;
  }
}
