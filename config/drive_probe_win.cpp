/*
 * Asks Win32 afresh on each call; when GetLogicalDrives fails, its 0 reads as no drives.
 */
#include "config/drive_probe_win.h"

#include <windows.h>

#include <cstdio>

uint32_t WindowsDriveProbe::LogicalDrives() { return GetLogicalDrives(); }

bool WindowsDriveProbe::IsFixed(char letter) {
  char root[8];
  std::snprintf(root, sizeof root, "%c:\\", letter);
  return GetDriveTypeA(root) == DRIVE_FIXED;
}
