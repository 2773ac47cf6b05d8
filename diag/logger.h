#pragma once
// The debug log: one timestamped line per call, appended to log.txt beside the
// executable as UTF-8 with CRLF line ends. Safe to call from every thread; a
// closed or unopenable log silently does nothing.
#include <fmt/printf.h>
#include <fmt/xchar.h>

#include <atomic>
#include <string>
#include <string_view>

struct LocalTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
using LocalTimeSource = LocalTime (*)();

// The system's local time (GetLocalTime on Windows).
LocalTime CurrentLocalTime();

// "2019-03-04 09:05:03.007 message\n"
std::wstring FormatLogLine(const LocalTime& time, std::wstring_view message);

class Logger {
 public:
  // Opens folder + "log.txt" (the folder ends in a path separator).
  static void Open(const std::wstring& folder);
  static void OpenFile(const std::wstring& path);
  static void Close();
  static bool IsOpen() { return open_.load(std::memory_order_acquire); }
  static std::wstring Path();

  // printf-style over wide text; %s takes a wide string.
  template <typename... Args>
  static void Print(const wchar_t* format, const Args&... args) {
    if (!IsOpen()) return;
    std::wstring message;
    try {
      message = fmt::sprintf(format, args...);
    } catch (...) {
      // A format that does not fit its arguments still leaves a trace.
      message = format;
    }
    Write(message);
  }

  // Tests replace the clock; nullptr restores the system's.
  static void SetTimeSource(LocalTimeSource source);

 private:
  static void Write(std::wstring_view message);
  static std::atomic<bool> open_;
};
