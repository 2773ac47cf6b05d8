/*
 * Turns keys and menu commands into a WindowAction and carries it out on the window through one
 * shared switch. A choice in the popup menu comes back to the window as WM_COMMAND, the same way
 * an accelerator does. Options are inverted and saved first, and the window is adjusted
 * afterwards. The menu keeps no state of its own: its check marks are set from gAppConfig at every
 * opening.
 */
#include "app/popup_menu_win.h"

#include "app/dialogs_win.h"
#include "app/private_messages.h"
#include "app/shell_win.h"
#include "app/window_options.h"
#include "config/app_config.h"
#include "diag/logger.h"
#include "res/resource.h"

namespace {

void Check(HMENU menu, UINT id, bool on) { CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); }

void Carry(HWND window, WindowAction action) {
  AppConfig& config = *gAppConfig;
  switch (action) {
    case WindowAction::Close:
      PostMessageW(window, WM_CLOSE, 0, 0);
      break;
    case WindowAction::ToggleAlwaysOnTop: {
      const bool top = ApplyToggle(config, action);
      // The two flags make Windows ignore the zeros, so only the stacking order changes.
      SetWindowPos(window, top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      break;
    }
    case WindowAction::ToggleFitToDesktop:
    case WindowAction::ToggleDrawBorder:
      ApplyToggle(config, action);
      break;
    case WindowAction::ToggleDebugMode:
      // The overlay changes the layout height.
      ApplyToggle(config, action);
      // Posted, so the resize happens after the current message has been handled.
      PostMessageW(MainWindow ? MainWindow : window, WM_UPDATE_WINDOW_SIZE, 0, 0);
      break;
    case WindowAction::OpenSettings:
      OpenSettingsDialog(window);
      break;
    case WindowAction::OpenAbout:
      OpenAboutDialog(window);
      break;
    case WindowAction::Exit:
      DestroyWindow(window);
      break;
    case WindowAction::None:
    case WindowAction::Unknown:
      break;
  }
}

}  // namespace

void ShowPopupMenu(HWND window, POINT screenPoint) {
  HMENU menu = LoadMenuW(AppInstance, MAKEINTRESOURCEW(IDR_POPUP_MENU));
  HMENU popup = GetSubMenu(menu, 0);
  Check(popup, IDM_ALWAYS_ON_TOP, gAppConfig->AlwaysOnTop);
  Check(popup, IDM_FIT_TO_DESKTOP, gAppConfig->FitToDesktop);
  Check(popup, IDM_DRAW_BORDER, gAppConfig->DrawBorder);
  // A menu opened from the tray would otherwise stay open when the user clicks elsewhere.
  SetForegroundWindow(window);
  Logger::Print(L"Show Popup menu");
  // Returns only when the menu has closed, so it can be destroyed right after.
  TrackPopupMenu(popup, 0, screenPoint.x, screenPoint.y, 0, window, nullptr);
  Logger::Print(L"Close Popup menu");
  DestroyMenu(menu);  // loaded anew at every opening
}

void HandleKeyDown(HWND window, WPARAM virtualKey) {
  Carry(window, ActionForKey(static_cast<uint32_t>(virtualKey), gAppConfig->CloseByESC));
}

bool HandleCommand(HWND window, UINT id) {
  const WindowAction action = ActionForCommand(id);
  if (action == WindowAction::Unknown) return false;
  Carry(window, action);
  return true;
}
