#include "app/shell_win.h"

#include <vector>

#include "app/shell.h"

HINSTANCE AppInstance = nullptr;
wchar_t AppTitle[100] = L"";
wchar_t WindowClassName[100] = L"";
HWND MainWindow = nullptr;
HWND ConfigDlgWindow = nullptr;

std::wstring ModulePath(HMODULE module) {
  // Paths may be longer than MAX_PATH: grow the buffer until the whole path fits.
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::wstring();
    // A path that fills the whole buffer was cut: try again with a larger one.
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    if (buffer.size() > 65536) return std::wstring();
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring ExeDirectory() { return DirectoryOfPath(ModulePath(nullptr)); }

std::wstring VersionText() {
  const std::wstring path = ModulePath(nullptr);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  bool have = false;
  uint32_t ms = 0, ls = 0;
  if (size != 0) {
    std::vector<unsigned char> data(size);
    if (GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
      VS_FIXEDFILEINFO* info = nullptr;
      UINT length = 0;
      if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) && info &&
          length >= sizeof(VS_FIXEDFILEINFO)) {
        have = true;
        ms = info->dwFileVersionMS;
        ls = info->dwFileVersionLS;
      }
    }
  }
  return FormatVersionText(AppTitle, have, ms, ls);
}
