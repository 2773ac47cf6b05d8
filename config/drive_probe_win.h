#pragma once
// The drives that Windows reports: GetLogicalDrives and GetDriveTypeA.
#include "config/app_config.h"

class WindowsDriveProbe : public DriveProbe {
 public:
  uint32_t LogicalDrives() override;
  bool IsFixed(char letter) override;
};
