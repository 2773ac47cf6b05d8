#pragma once
// The main window's private messages; their numbers are fixed.
constexpr unsigned kWmUser = 0x0400;  // WM_USER
constexpr unsigned WM_TRAY_NOTIFY = kWmUser + 100;         // 1124: the tray icon's callback
constexpr unsigned WM_UPDATE_WINDOW_SIZE = kWmUser + 101;  // 1125: take the layout height
constexpr unsigned WM_CONFIG_DLG_UPDATED = kWmUser + 200;  // 1224: TrafficMax changed
static_assert(WM_TRAY_NOTIFY == 1124 && WM_UPDATE_WINDOW_SIZE == 1125 && WM_CONFIG_DLG_UPDATED == 1224);
