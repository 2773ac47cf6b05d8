// The settings file on a real disk, next to what Windows' own private-profile
// functions read and write.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/app_config.h"
#include "config/settings_store.h"
#include "support/temp_folder_win.h"

namespace {

// Each test works on its own settings file through two routes, IniFileStore with AppConfig on one
// side and the Windows profile functions on the other, so neither side is checked only against
// itself.
class SettingsFile : public ::testing::Test {
 protected:
  std::string Bytes() const { return TempFolder::Bytes(path_); }
  // The default of -99 is a value that no check here expects, so a missing key fails a comparison
  // instead of passing by chance. Windows returns the number unsigned: -1200 arrives as
  // 4294966096, and the cast turns it back.
  int ProfileInt(const wchar_t* section, const wchar_t* key, int def = -99) const {
    return static_cast<int>(GetPrivateProfileIntW(section, key, def, path_.c_str()));
  }

  TempFolder folder_{L"ini"};
  // Members are initialised in the order of declaration: dir_ refers into folder_ and path_ is
  // built from dir_, so this order has to stay.
  const std::filesystem::path& dir_ = folder_.path();
  const std::wstring path_ = (dir_ / L"Gaugelet.ini").wstring();
};

}  // namespace

TEST_F(SettingsFile, RoundTripsNegativeAndLargestNumbers) {
  IniFileStore store(path_);
  {
    AppConfig a;
    a.store = &store;
    a.PosX = -1200;
    a.PosY = -32768;
    a.ConfigDlgPosX = 2147483647;
    // The literal 2147483648 does not fit in an int, so the smallest int is reached by
    // subtraction.
    a.ConfigDlgPosY = -2147483647 - 1;
    a.TrafficMax = 2000000000;
    a.DrawBorder = false;
    a.SaveSettings();
  }
  // A second AppConfig, not the first one loaded again, so the numbers below can only have come
  // through the store.
  AppConfig b;
  b.store = &store;
  b.LoadSettings();
  EXPECT_EQ(b.PosX, -1200);
  EXPECT_EQ(b.PosY, -32768);
  EXPECT_EQ(b.ConfigDlgPosX, 2147483647);
  EXPECT_EQ(b.ConfigDlgPosY, -2147483647 - 1);
  EXPECT_EQ(b.TrafficMax, 2000000000);
  EXPECT_FALSE(b.DrawBorder);
  // And Windows reads what we wrote.
  EXPECT_EQ(ProfileInt(L"Gaugelet", L"PosX"), -1200);
  EXPECT_EQ(ProfileInt(L"Gaugelet", L"ConfigDlgPosX"), 2147483647);
  // Searching backwards from position 0 can match only at the very start, so this also rules out a
  // byte order mark before the section.
  EXPECT_EQ(Bytes().rfind("[Gaugelet]\r\nWindowWidth=300\r\n", 0), 0u);
}

TEST_F(SettingsFile, ReadsWhatThePrivateProfileFunctionsWroteAndKeepsTheRest) {
  WritePrivateProfileStringW(L"Other", L"Keep", L"me", path_.c_str());
  WritePrivateProfileStringW(L"Gaugelet", L"WindowWidth", L"640", path_.c_str());
  WritePrivateProfileStringW(L"Gaugelet", L"PosX", L"-1200", path_.c_str());
  WritePrivateProfileStringW(L"Gaugelet", L"FPS", L"100", path_.c_str());
  WritePrivateProfileStringW(L"Gaugelet", L"Custom", L"value", path_.c_str());
  {
    // Binary mode keeps the CRLF as written, and the inner block closes the stream before the
    // store reads the file.
    std::ofstream out(std::filesystem::path(path_), std::ios::binary | std::ios::app);
    out << "; a comment\r\n";
  }
  IniFileStore store(path_);
  AppConfig a;
  a.store = &store;
  a.LoadSettings();
  EXPECT_EQ(a.WindowWidth, ProfileInt(L"Gaugelet", L"WindowWidth"));
  EXPECT_EQ(a.PosX, ProfileInt(L"Gaugelet", L"PosX"));
  // The file says 100 but loading limits it to 60, so this value cannot be compared with
  // ProfileInt as the two above are. The save below then puts the limited value into the file.
  EXPECT_EQ(a.FPS, 60);

  a.WindowWidth = 480;
  a.SaveSettings();
  EXPECT_EQ(ProfileInt(L"Gaugelet", L"WindowWidth"), 480);
  EXPECT_EQ(ProfileInt(L"Gaugelet", L"FPS"), 60);
  wchar_t text[64] = L"";
  GetPrivateProfileStringW(L"Other", L"Keep", L"", text, 64, path_.c_str());
  EXPECT_STREQ(text, L"me");
  GetPrivateProfileStringW(L"Gaugelet", L"Custom", L"", text, 64, path_.c_str());
  EXPECT_STREQ(text, L"value");
  // The profile functions do not return comment lines, so the raw bytes are searched.
  EXPECT_NE(Bytes().find("; a comment\r\n"), std::string::npos);
}

TEST_F(SettingsFile, FailedReplaceLeavesTheOldFileWhole) {
  IniFileStore store(path_);
  AppConfig a;
  a.store = &store;
  a.WindowWidth = 640;
  a.SaveSettings();
  const std::string before = Bytes();

  // A file that another program holds open without sharing cannot be replaced.
  HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  a.WindowWidth = 480;
  EXPECT_FALSE(store.Replace("garbage"));
  a.SaveSettings();
  // The handle denies all sharing, so it must be closed before the checks below can open the file
  // to read it.
  CloseHandle(held);

  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(ProfileInt(L"Gaugelet", L"WindowWidth"), 640);
  // No temporary file is left behind.
  int files = 0;
  // Each regular file adds one, and the settings file itself is the one expected.
  for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}
