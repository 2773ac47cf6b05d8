/*
 * Turns a message into one timestamped line, encodes it and appends it to a single log shared by
 * the whole process. The stream and its path are guarded by logMutex, while the atomic open_ lets
 * Print return early without taking the lock. Formatting and encoding happen before the lock is
 * taken, so threads wait for one another only during file work. Nothing is written until an open
 * has succeeded.
 */
#include "diag/logger.h"

#include <cstdio>
#include <mutex>

#include "diag/text.h"

#ifndef _WIN32
#include <sys/time.h>
#include <time.h>
#endif

namespace {

std::mutex logMutex;
std::FILE* logFile = nullptr;
std::wstring logPath;
std::atomic<LocalTimeSource> timeSource{nullptr};

std::FILE* OpenForAppend(const std::wstring& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"ab");
#else
  return std::fopen(ToUtf8(path).c_str(), "ab");
#endif
}

// What a text-mode stream writes: UTF-8, every line feed preceded by a carriage return.
std::string EncodeForDisk(std::wstring_view line) {
  const std::string utf8 = ToUtf8(line);
  std::string out;
  out.reserve(utf8.size() + 8);
  for (char c : utf8) {
    // The file is opened in binary mode, so line ends are made here: "a\n" becomes the bytes 61 0D
    // 0A.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::atomic<bool> Logger::open_{false};

#ifndef _WIN32
LocalTime CurrentLocalTime() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  tm parts{};
  localtime_r(&tv.tv_sec, &parts);
  return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                   parts.tm_min,         parts.tm_sec,     static_cast<int>(tv.tv_usec / 1000)};
}
#endif

std::wstring FormatLogLine(const LocalTime& t, std::wstring_view message) {
  return fmt::sprintf(L"%d-%02d-%02d %02d:%02d:%02d.%03d %s\n", t.year, t.month, t.day, t.hour,
                      t.minute, t.second, t.millisecond, message);
}

void Logger::Open(const std::wstring& folder) { OpenFile(folder + L"log.txt"); }

void Logger::OpenFile(const std::wstring& path) {
  std::lock_guard<std::mutex> hold(logMutex);
  // A second open while a log is open changes nothing, not even the remembered path.
  if (logFile) return;
  // Stored before the attempt, so Path gives the last path tried even when the open failed, and
  // still gives it after Close.
  logPath = path;
  logFile = OpenForAppend(path);
  if (!logFile) return;
  // Only a new or empty file gets the byte-order mark.
  std::fseek(logFile, 0, SEEK_END);
  if (std::ftell(logFile) == 0) {
    std::fwrite("\xEF\xBB\xBF", 1, 3, logFile);
    std::fflush(logFile);
  }
  // Set last, when the stream and its byte-order mark are in place.
  open_.store(true, std::memory_order_release);
}

void Logger::Close() {
  std::lock_guard<std::mutex> hold(logMutex);
  // New Print calls stop here; one already past that check is caught by the logFile test in Write.
  open_.store(false, std::memory_order_release);
  if (logFile) {
    std::fclose(logFile);
    logFile = nullptr;
  }
}

std::wstring Logger::Path() {
  std::lock_guard<std::mutex> hold(logMutex);
  return logPath;
}

void Logger::SetTimeSource(LocalTimeSource source) { timeSource.store(source); }

void Logger::Write(std::wstring_view message) {
  const LocalTimeSource source = timeSource.load();
  const LocalTime now = source ? source() : CurrentLocalTime();
  const std::string bytes = EncodeForDisk(FormatLogLine(now, message));
  std::lock_guard<std::mutex> hold(logMutex);
  // The log may have been closed while this line was being formatted.
  if (!logFile) return;
  std::fwrite(bytes.data(), 1, bytes.size(), logFile);
  // Flushing each line hands it to the system at once, so it outlives a crash of the program.
  std::fflush(logFile);
}
