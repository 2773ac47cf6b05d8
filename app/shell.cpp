/*
 * Plain string handling without Windows calls: it cuts a path down to its folder and builds the
 * version caption.
 */
#include "app/shell.h"

#include <fmt/printf.h>
#include <fmt/xchar.h>

std::wstring DirectoryOfPath(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring_view::npos) return std::wstring(path.substr(0, slash + 1));
  // Only a drive ("C:file.exe") or a bare name.
  if (path.size() >= 2 && path[1] == L':') return std::wstring(path.substr(0, 2));
  return std::wstring();
}

std::wstring FormatVersionText(std::wstring_view title, bool haveVersion, uint32_t versionMS,
                               uint32_t versionLS) {
  std::wstring text = fmt::sprintf(L"%s ", title);
  if (haveVersion) {
    // 0x00010004 in versionMS and 0 in versionLS give "1.4.0"; the fourth part, the low word of
    // versionLS, is dropped.
    text += fmt::sprintf(L"Version %d.%d.%d", versionMS >> 16, versionMS & 0xFFFF, versionLS >> 16);
  }
  return text;
}
