/*
 * Reads and replaces the settings file through Win32 handles. Replace fills, flushes and closes a
 * temporary file before moving it over the target, so a failure before the move leaves the old
 * file as it was.
 */
#include <windows.h>

#include <string>

#include "config/settings_store.h"

bool IniFileStore::Read(std::string& bytes) {
  bytes.clear();
  // The share flags let other processes write, rename or delete the file while it is being read.
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[8192];
  DWORD read = 0;
  bool ok = true;
  // Success with zero bytes marks the end of the file; a failed call discards the partial content
  // below.
  while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0) {
    bytes.append(buffer, read);
  }
  CloseHandle(file);
  if (!ok) bytes.clear();
  return ok;
}

bool IniFileStore::Replace(const std::string& bytes) {
  const std::wstring temp = path_ + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  ok = ok && FlushFileBuffers(file);
  // Closed even after a failure, and before the move, because the handle was opened without
  // sharing.
  ok = CloseHandle(file) && ok;
  if (ok && MoveFileExW(temp.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temp.c_str());
  return false;
}
