#pragma once
// The one settings record and its INI file.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/meter_config.h"

class SettingsStore;

// Which drive letters are present and fixed; the worker, the default meter
// list and the layout all use the one answer decided at start.
struct DriveProbe {
  virtual ~DriveProbe() = default;
  virtual uint32_t LogicalDrives() = 0;     // bit 0 for A:
  virtual bool IsFixed(char letter) = 0;  // the letter's root is a fixed drive
};

struct AppConfig {
  std::wstring IniPath;
  // Single values that the worker reads while the UI thread writes them.
  std::atomic<int32_t> WindowWidth{300};
  std::atomic<int32_t> WindowHeight{600};
  std::atomic<int32_t> PosX{0};
  std::atomic<int32_t> PosY{0};
  std::atomic<int32_t> ConfigDlgPosX{2147483647};
  std::atomic<int32_t> ConfigDlgPosY{2147483647};
  std::atomic<bool> DebugMode{false};
  std::atomic<bool> CloseByESC{true};
  std::atomic<int32_t> FPS{30};
  const int32_t FPSMin = 10;
  const int32_t FPSMax = 60;
  std::atomic<int32_t> TrafficMax{300000000};
  std::atomic<bool> AlwaysOnTop{true};
  std::atomic<bool> FitToDesktop{true};
  std::atomic<bool> DrawBorder{true};
  std::atomic<int32_t> ColumnCount{2};
  const int32_t ColumnCountMin = 1;
  const int32_t ColumnCountMax = 20;
  MeterList MeterConfigs;
  const std::wstring IniSection = L"Gaugelet";

  // Where LoadSettings reads and SaveSettings writes, and how drives are found.
  SettingsStore* store = nullptr;
  DriveProbe* drives = nullptr;
  // The fixed drives (bit 0 for A:), decided once while the meter list is
  // reconciled at load; the drive counters and the layout use this one set.
  uint32_t fixedDriveMask = 0;

  void LoadSettings();
  void SaveSettings();
  // Writes the int32 `value` as signed decimal under `key`, the rest of the
  // file as it is (SaveSettings writes all its keys in one replace).
  void WriteInt(std::wstring_view key, int32_t value);
};

// The process-wide record, created by the entry point before the window.
extern AppConfig* gAppConfig;
