// The settings file on POSIX systems (native builds, benchmarks); the Windows
// build has its own in settings_store_win.cpp.
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "config/settings_store.h"
#include "diag/text.h"

bool IniFileStore::Read(std::string& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(ToUtf8(path_).c_str(), "rb");
  if (!f) return false;
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return true;
}

bool IniFileStore::Replace(const std::string& bytes) {
  const std::string target = ToUtf8(path_);
  // Lying beside the target keeps both names on one file system, which rename needs; the process
  // id keeps two processes from sharing a temporary file.
  const std::string temp = target + "." + std::to_string(getpid()) + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  // write may accept fewer bytes than asked, so the loop goes on from `done`.
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false; else done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename makes it the settings file.
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even after a failure.
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}
#endif
