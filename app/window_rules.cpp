/*
 * Copies a new window position or size into the settings record and tells the caller whether
 * anything changed hands.
 */
#include "app/window_rules.h"

#include "config/app_config.h"
#include "diag/logger.h"

bool StoreMove(AppConfig& config, uint32_t lParam, bool minimized) {
  if (minimized) return false;
  // The cast keeps the sign: left of the primary monitor, 0xFFF6 becomes -10 and not 65526.
  config.PosX = static_cast<int16_t>(lParam & 0xFFFF);
  config.PosY = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
  return true;
}

bool StoreSize(AppConfig& config, int width, int height, bool minimized) {
  if (minimized) return false;
  Logger::Print(L"サイズ変更 %dx%d => %dx%d", config.WindowWidth.load(), config.WindowHeight.load(), width,
                height);
  if (width == config.WindowWidth && height == config.WindowHeight) {
    Logger::Print(L"同一なので無視");
    return false;
  }
  config.WindowWidth = width;
  config.WindowHeight = height;
  return true;
}
