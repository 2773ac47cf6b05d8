/*
 * Checks the strings and version text read from the test program's own resources, and that the
 * executable's directory is a prefix of its full path.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/shell_win.h"

TEST(VersionResource, CaptionComesFromTheFileVersion) {
  // This test program carries the same resources as Gaugelet.exe.
  AppInstance = GetModuleHandleW(nullptr);
  ASSERT_GT(LoadStringW(AppInstance, 103, AppTitle, 100), 0);
  EXPECT_STREQ(AppTitle, L"Gaugelet");
  EXPECT_EQ(VersionText(), L"Gaugelet Version 1.4.0");
  wchar_t cls[100];
  LoadStringW(AppInstance, 109, cls, 100);
  EXPECT_STREQ(cls, L"GAUGELET");
}

TEST(VersionResource, ExeDirectoryEndsInABackslash) {
  const std::wstring dir = ExeDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), L'\\');
  // With a start position of 0, rfind can match only at the front, so 0 means the path begins with
  // dir.
  EXPECT_EQ(ModulePath(nullptr).rfind(dir, 0), 0u);
}
