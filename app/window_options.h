#pragma once
// What the main window's keys and commands do, as plain decisions, and the
// switching of the window options.
#include <cstdint>

struct AppConfig;

enum class WindowAction {
  None,
  Close,               // post WM_CLOSE
  ToggleAlwaysOnTop,   // then restack the window
  ToggleFitToDesktop,
  ToggleDrawBorder,
  ToggleDebugMode,     // then take the new layout height
  OpenSettings,
  OpenAbout,
  Exit,                // destroy the window without WM_CLOSE
  Unknown,             // not ours: to the default procedure
};

// Virtual-key codes: Escape (only with CloseByESC), F12, T, F, B, D.
WindowAction ActionForKey(uint32_t virtualKey, bool closeByEsc);
// Command ids of the popup menu and the accelerators.
WindowAction ActionForCommand(uint32_t id);
// Inverts the option that `action` switches and saves the settings at once.
// Returns the new value (false for an action that switches nothing).
bool ApplyToggle(AppConfig& config, WindowAction action);
