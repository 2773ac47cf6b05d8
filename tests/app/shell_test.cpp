/*
 * Checks the pure helpers behind the shell and the window rules, which need no window: plain
 * values go in, and results, stored settings and log lines are compared.
 */
#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/window_rules.h"
#include "config/app_config.h"
#include "support/log_capture.h"

TEST(Shell, DirectoryOfPathKeepsTheTrailingSeparator) {
  EXPECT_EQ(DirectoryOfPath(L"C:\\Tools\\Gaugelet\\Gaugelet.exe"), L"C:\\Tools\\Gaugelet\\");
  EXPECT_EQ(DirectoryOfPath(L"\\\\server\\share\\g.exe"), L"\\\\server\\share\\");
  // Longer than the old 260-unit buffer: nothing is cut.
  const std::wstring deep = L"C:\\" + std::wstring(300, L'a') + L"\\";
  EXPECT_EQ(DirectoryOfPath(deep + L"Gaugelet.exe"), deep);
}

TEST(Shell, VersionTextShowsThreeNumbersOrJustTheTitle) {
  // Each number is a 16-bit word: 0x00010004 holds 1 and 4, and the third comes from the upper
  // half of the last argument. The lower half is not shown, as the 7 below proves.
  EXPECT_EQ(FormatVersionText(L"Gaugelet", true, 0x00010004, 0x00000000), L"Gaugelet Version 1.4.0");
  EXPECT_EQ(FormatVersionText(L"Gaugelet", true, 0x0002000A, 0x00030007), L"Gaugelet Version 2.10.3");
  EXPECT_EQ(FormatVersionText(L"Gaugelet", false, 0, 0), L"Gaugelet ");
}

TEST(WindowRules, MoveReadsSignedWordsAndIgnoresMinimisedWindows) {
  AppConfig config;
  EXPECT_TRUE(StoreMove(config, 0xFFFFFB50u /* x -1200, y -1 */, false));
  EXPECT_EQ(config.PosX, -1200);
  EXPECT_EQ(config.PosY, -1);
  // Windows parks minimised windows at -32000. The uint16_t casts keep the sign bits of one
  // coordinate out of the other's half.
  const uint32_t minimized = (static_cast<uint32_t>(static_cast<uint16_t>(-32000)) << 16) |
                             static_cast<uint16_t>(-32000);
  EXPECT_FALSE(StoreMove(config, minimized, true));
  EXPECT_EQ(config.PosX, -1200);
}

TEST(WindowRules, SizeStoresOnlyChangesAndNeverAMinimisedSize) {
  LogCapture log;
  AppConfig config;
  EXPECT_FALSE(StoreSize(config, 300, 600, false));
  EXPECT_TRUE(StoreSize(config, 300, 452, false));
  EXPECT_EQ(config.WindowHeight, 452);
  EXPECT_FALSE(StoreSize(config, 0, 0, true));
  EXPECT_EQ(config.WindowWidth, 300);
  // The unchanged size logs two lines, the changed one a single line, and the minimised one none.
  EXPECT_EQ(log.Messages(), (std::vector<std::wstring>{L"サイズ変更 300x600 => 300x600", L"同一なので無視",
                                                        L"サイズ変更 300x600 => 300x452"}));
}
