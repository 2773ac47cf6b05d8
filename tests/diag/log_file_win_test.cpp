// The log file on a real disk, as the program writes it under Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "diag/logger.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LogFile, ByteOrderMarkOnceCrlfAndAppendAcrossRuns) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const auto dir = std::filesystem::path(temp) / (L"gaugelet-log-" + std::to_wstring(GetCurrentProcessId()) + L"\\");
  std::filesystem::create_directories(dir);
  const auto path = dir / L"log.txt";
  std::filesystem::remove(path);

  Logger::Open(dir.wstring());
  EXPECT_EQ(Logger::Path(), path.wstring());
  Logger::Print(L"Worker start");
  Logger::Print(L" processors: %d", 8);
  Logger::Close();
  Logger::Open(dir.wstring());
  Logger::Print(L"サイズ変更");
  Logger::Close();
  Logger::Print(L"after close");

  const std::string bytes = ReadAll(path);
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
  std::filesystem::remove_all(dir);
}

TEST(LogFile, UnopenableFileDoesNothing) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const auto dir = std::filesystem::path(temp) / (L"gaugelet-lock-" + std::to_wstring(GetCurrentProcessId()) + L"\\");
  std::filesystem::create_directories(dir);
  // A folder named log.txt cannot be opened as the log.
  std::filesystem::create_directories(dir / L"log.txt");
  Logger::Open(dir.wstring());
  EXPECT_FALSE(Logger::IsOpen());
  Logger::Print(L"nothing %d", 1);
  Logger::Close();
  std::filesystem::remove_all(dir);
}
