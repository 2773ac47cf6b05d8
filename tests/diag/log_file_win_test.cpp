// The log file on a real disk, as the program writes it under Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "diag/logger.h"
#include "support/temp_folder_win.h"

TEST(LogFile, ByteOrderMarkOnceCrlfAndAppendAcrossRuns) {
  TempFolder dir(L"log");
  const auto path = dir.path() / L"log.txt";

  Logger::Open(dir.WithSlash());
  EXPECT_EQ(Logger::Path(), path.wstring());
  Logger::Print(L"Worker start");
  Logger::Print(L" processors: %d", 8);
  Logger::Close();
  Logger::Open(dir.WithSlash());
  Logger::Print(L"サイズ変更");
  Logger::Close();
  Logger::Print(L"after close");

  const std::string bytes = TempFolder::Bytes(path);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.find("\xEF\xBB\xBF", 3), std::string::npos);
  // Three lines, each ending in CRLF, none from after the close.
  size_t lines = 0;
  for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 3u);
  EXPECT_EQ(bytes.find('\n', 0) - 1, bytes.find("\r\n"));
  EXPECT_NE(bytes.find(" Worker start\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(" \xE3\x82\xB5\xE3\x82\xA4\xE3\x82\xBA\xE5\xA4\x89\xE6\x9B\xB4\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("after close"), std::string::npos);
}

TEST(LogFile, UnopenableFileDoesNothing) {
  TempFolder dir(L"lock");
  // A folder named log.txt cannot be opened as the log.
  std::filesystem::create_directories(dir.path() / L"log.txt");
  Logger::Open(dir.WithSlash());
  EXPECT_FALSE(Logger::IsOpen());
  Logger::Print(L"nothing %d", 1);
  Logger::Close();
}
