// The meter list in a real settings file, and the drives Windows reports.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "config/app_config.h"
#include "config/drive_probe_win.h"
#include "config/meter_json.h"
#include "config/settings_store.h"
#include "support/meters.h"
#include "support/temp_folder_win.h"

namespace {

// Twelve entries in a custom order and colours, drives C: and Z: among them:
// longer than the 1023 characters a private-profile buffer of 1024 holds.
const MeterList kTwelve = {M(426, 1, 0x102030), M(300, 0, 0xFF0000), M(100, 1, 0x00FF00), M(403, 1, 0x0000FF),
                           M(101, 0, 0xFFFFFF), M(200, 1, 0),        M(404, 1, 0x0A0A0A), M(405, 0, 0x123456),
                           M(406, 1, 0x654321), M(407, 1, 0x111111), M(408, 0, 0x222222), M(409, 1, 0x333333)};

class MeterListFile : public ::testing::Test {
 protected:
  std::string Bytes() const { return TempFolder::Bytes(path_); }
  // One start of the program: load, then the first save that a size notice makes.
  MeterList LoadAndSave() {
    IniFileStore store(path_);
    WindowsDriveProbe drives;
    AppConfig config;
    config.store = &store;
    config.drives = &drives;
    config.LoadSettings();
    config.SaveSettings();
    return config.MeterConfigs;
  }

  TempFolder folder_{L"meters"};
  const std::wstring path_ = (folder_.path() / L"Gaugelet.ini").wstring();
};

}  // namespace

TEST(WindowsDriveProbe, ReportsTheFixedDrivesOfThisMachine) {
  WindowsDriveProbe probe;
  const uint32_t present = probe.LogicalDrives();
  EXPECT_EQ(present, GetLogicalDrives());
  ASSERT_TRUE(present & (1u << ('C' - 'A')));
  EXPECT_TRUE(probe.IsFixed('C'));
  uint32_t fixed = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (probe.IsFixed(letter)) fixed |= 1u << (letter - 'A');
  }
  EXPECT_EQ(fixed & ~present, 0u);  // an absent letter is never fixed
  AppConfig config;
  config.drives = &probe;
  config.LoadSettings();
  EXPECT_EQ(config.fixedDriveMask, fixed);
  // Under Wine the fixed drives are C: and Z:.
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    EXPECT_EQ(fixed, (1u << ('C' - 'A')) | (1u << ('Z' - 'A')));
    EXPECT_EQ(config.MeterConfigs, (MeterList{M(100, 1, kDefaultMeterColor), M(200, 1, kDefaultMeterColor),
                                              M(101, 1, kDefaultMeterColor), M(300, 1, kDefaultMeterColor),
                                              M(403, 1, kDefaultMeterColor), M(426, 1, kDefaultMeterColor)}));
  }
}

TEST_F(MeterListFile, AListWrittenByWindowsSurvivesSaveAndLoadByteForByte) {
  WritePrivateProfileStringW(L"Other", L"Keep", L"me", path_.c_str());
  WritePrivateProfileStringW(L"Gaugelet", L"FPS", L"10", path_.c_str());
  WritePrivateProfileStringW(L"Gaugelet", L"MeterConfigs", SerializeMeterList(kTwelve).c_str(), path_.c_str());

  EXPECT_EQ(LoadAndSave(), kTwelve);
  const std::string saved = Bytes();
  EXPECT_EQ(LoadAndSave(), kTwelve);
  EXPECT_EQ(Bytes(), saved);
  EXPECT_NE(saved.find("[Other]"), std::string::npos);
}

TEST_F(MeterListFile, WindowsReadsTheValueWeWrite) {
  const MeterList five = {M(100, 1, 1), M(200, 0, 2), M(101, 1, 3), M(300, 1, 4), M(403, 1, 5)};
  {
    IniFileStore store(path_);
    AppConfig config;
    config.store = &store;
    config.MeterConfigs = five;
    config.SaveSettings();
  }
  wchar_t buffer[1024];
  const DWORD n = GetPrivateProfileStringW(L"Gaugelet", L"MeterConfigs", L"", buffer, 1024, path_.c_str());
  EXPECT_EQ(std::wstring(buffer, n), SerializeMeterList(five));
  EXPECT_EQ(n, 587u - 5 * 5);  // one-digit colours instead of six digits
}
