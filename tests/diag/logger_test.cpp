/*
 * Checks the exact text and bytes of log lines, and what the logger does when it is closed, cannot
 * open its file, is used by two threads or gets a mismatched argument. FormatLogLine is tested
 * alone with a given time. The other tests print through the static Logger functions, mostly while
 * a LogCapture is alive, and then compare the bytes or messages it collected.
 */
#include <gtest/gtest.h>

#include <thread>

#include "diag/logger.h"
#include "support/log_capture.h"

TEST(LogLine, MatchesTheDocumentedForm) {
  EXPECT_EQ(FormatLogLine(LocalTime{2019, 3, 4, 9, 5, 3, 7}, L"Worker start"),
            L"2019-03-04 09:05:03.007 Worker start\n");
  // The year is not padded; everything else is.
  EXPECT_EQ(FormatLogLine(LocalTime{987, 12, 31, 23, 59, 59, 999}, L"x"), L"987-12-31 23:59:59.999 x\n");
}

TEST(Logger, WritesUtf8WithByteOrderMarkAndCrlf) {
  LogCapture log;
  Logger::Print(L"READ %s = %d", L"FPS", 100);
  Logger::Print(L"サイズ変更 %dx%d => %dx%d", 300, 600, 300, 452);
  // The inner line feed also becomes CRLF, but the second half gets no time stamp of its own.
  Logger::Print(L"two\nlines");
  EXPECT_EQ(log.Bytes(),
            "\xEF\xBB\xBF"
            "2019-03-04 09:05:03.007 READ FPS = 100\r\n"
            "2019-03-04 09:05:03.007 \xE3\x82\xB5\xE3\x82\xA4\xE3\x82\xBA\xE5\xA4\x89\xE6\x9B\xB4 300x600 => 300x452\r\n"
            "2019-03-04 09:05:03.007 two\r\nlines\r\n");
}

TEST(Logger, PrintAfterCloseOrFailedOpenDoesNothing) {
  {
    LogCapture log;
    Logger::Print(L"before");
    Logger::Close();
    Logger::Print(L"after");
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>{L"before"});
  }
  Logger::OpenFile(L"/nonexistent-folder/for/sure/log.txt");
  EXPECT_FALSE(Logger::IsOpen());
  Logger::Print(L"nowhere %d", 1);  // must not crash
}

TEST(Logger, LinesOfTwoThreadsNeverMix) {
  LogCapture log;
  auto spam = [](const wchar_t* text) {
    for (int i = 0; i < 500; ++i) Logger::Print(L"%s %d", text, i);
  };
  std::thread a(spam, L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  std::thread b(spam, L"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
  a.join();
  b.join();
  const auto lines = log.Messages();
  ASSERT_EQ(lines.size(), 1000u);
  for (const auto& line : lines) {
    EXPECT_TRUE(line.rfind(L"aaaa", 0) == 0 || line.rfind(L"bbbb", 0) == 0) << std::string(line.begin(), line.end());
    // The check above sees only the first four characters; this one searches the whole line for
    // the other thread's letter.
    EXPECT_EQ(line.find(line[0] == L'a' ? L'b' : L'a'), std::wstring::npos);
  }
}

TEST(Logger, MismatchedFormatStillLeavesATrace) {
  LogCapture log;
  // Only the number of messages is checked, since the text produced for a wrong argument is not
  // fixed here.
  Logger::Print(L"%d items", L"not a number");
  EXPECT_EQ(log.Messages().size(), 1u);
}
