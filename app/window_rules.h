#pragma once
// What the main window stores when it is moved or sized.
#include <cstdint>

struct AppConfig;

// WM_MOVE: the position words of lParam read as signed 16-bit numbers.
// Returns true when something was stored (and must be saved).
bool StoreMove(AppConfig& config, uint32_t lParam, bool minimized);

// WM_SIZE: logs the change; stores and returns true only when the size
// differs. A minimised window (0 x 0 at -32000) stores nothing.
bool StoreSize(AppConfig& config, int width, int height, bool minimized);

// The smallest size a mouse resize may reach.
constexpr int kMinTrackSize = 200;
