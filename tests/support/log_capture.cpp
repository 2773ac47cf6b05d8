/*
 * Points the process-wide Logger at a temporary file and turns that file back into messages. The
 * destructor closes the log without restoring an earlier one, so two captures must not overlap.
 */
#include "support/log_capture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diag/logger.h"
#include "diag/text.h"

namespace {
LocalTime FixedTime() { return LocalTime{2019, 3, 4, 9, 5, 3, 7}; }
int counter = 0;
}  // namespace

LogCapture::LogCapture() {
  const auto dir = std::filesystem::temp_directory_path();
  // The counter and the object's address keep file names apart.
  path_ = (dir / ("gaugelet-log-" + std::to_string(++counter) + "-" +
                  std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt"))
              .string();
  std::filesystem::remove(path_);
  Logger::Close();
  Logger::SetTimeSource(FixedTime);
  Logger::OpenFile(FromUtf8(path_));
}

LogCapture::~LogCapture() {
  Logger::Close();
  Logger::SetTimeSource(nullptr);
  std::error_code ignored;
  // The error code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove(path_, ignored);
}

std::string LogCapture::Bytes() const {
  std::ifstream in(path_, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::wstring> LogCapture::Messages() const {
  std::string bytes = Bytes();
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  std::vector<std::wstring> out;
  size_t start = 0;
  // Must match FixedTime digit for digit, or timestamps stay in the messages.
  const std::string prefix = "2019-03-04 09:05:03.007 ";
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    out.push_back(FromUtf8(line));
    start = end + 2;
  }
  return out;
}
