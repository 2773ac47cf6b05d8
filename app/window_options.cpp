/*
 * Maps virtual keys and command ids to actions and flips the saved options, without touching a
 * window. A key without a meaning yields None, since keys are consumed anyway, whereas an
 * unfamiliar command yields Unknown, which sends it on to the default procedure. ApplyToggle comes
 * after either mapping and changes only the setting; adjusting the window is left to the caller.
 */
#include "app/window_options.h"

#include "config/app_config.h"
#include "res/resource.h"

WindowAction ActionForKey(uint32_t virtualKey, bool closeByEsc) {
  switch (virtualKey) {
    case 27: return closeByEsc ? WindowAction::Close : WindowAction::None;  // VK_ESCAPE
    case 123: return WindowAction::Close;                                    // VK_F12
    // Virtual-key codes of letters equal their capital ASCII codes, so Shift and Caps Lock make no
    // difference.
    case 'T': return WindowAction::ToggleAlwaysOnTop;
    case 'F': return WindowAction::ToggleFitToDesktop;
    case 'B': return WindowAction::ToggleDrawBorder;
    case 'D': return WindowAction::ToggleDebugMode;
    default: return WindowAction::None;
  }
}

WindowAction ActionForCommand(uint32_t id) {
  switch (id) {
    case IDM_SETTINGS: return WindowAction::OpenSettings;
    case IDM_ALWAYS_ON_TOP: return WindowAction::ToggleAlwaysOnTop;
    case IDM_FIT_TO_DESKTOP: return WindowAction::ToggleFitToDesktop;
    case IDM_DRAW_BORDER: return WindowAction::ToggleDrawBorder;
    case IDM_ABOUT: return WindowAction::OpenAbout;
    case IDM_EXIT: return WindowAction::Exit;
    default: return WindowAction::Unknown;
  }
}

namespace {
bool Invert(AppConfig& config, std::atomic<bool>& option) {
  const bool value = !option.load();
  // Set before the save, which works from the config record.
  option = value;
  config.SaveSettings();
  return value;
}
}  // namespace

bool ApplyToggle(AppConfig& config, WindowAction action) {
  switch (action) {
    case WindowAction::ToggleAlwaysOnTop: return Invert(config, config.AlwaysOnTop);
    case WindowAction::ToggleFitToDesktop: return Invert(config, config.FitToDesktop);
    case WindowAction::ToggleDrawBorder: return Invert(config, config.DrawBorder);
    case WindowAction::ToggleDebugMode: return Invert(config, config.DebugMode);
    default: return false;
  }
}
