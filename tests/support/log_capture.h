#pragma once
// Opens the debug log on a temporary file with a fixed clock, and reads back
// the messages written since.
#include <string>
#include <vector>

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  // The messages (without timestamps), one per line.
  std::vector<std::wstring> Messages() const;
  std::string Bytes() const;

 private:
  std::string path_;
};
