// Gaugelet's entry point: resources, window class, log, settings, the window,
// and the message loop.
#include <windows.h>

#include <string>

#include "app/shell.h"
#include "app/shell_win.h"
#include "app/worker_thread_win.h"
#include "config/app_config.h"
#include "config/drive_probe_win.h"
#include "config/settings_store.h"
#include "diag/logger.h"
#include "render/layout.h"
#include "render/meter_drawer_win.h"
#include "res/resource.h"

namespace {

// Longest wait for the worker at exit: a cycle at 10 FPS and its paint.
constexpr DWORD kWorkerEndTimeoutMs = 2000;

void RegisterMainClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = AppInstance;
  wc.hIcon = LoadIconW(AppInstance, MAKEINTRESOURCEW(IDI_GAUGELET));
  wc.hIconSm = LoadIconW(AppInstance, MAKEINTRESOURCEW(IDI_SMALL));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = WindowClassName;
  RegisterClassExW(&wc);
}

int RunMessageLoop() {
  HACCEL accelerators = LoadAcceleratorsW(AppInstance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (ConfigDlgWindow && IsDialogMessageW(ConfigDlgWindow, &msg)) continue;
    if (TranslateAcceleratorW(msg.hwnd, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  AppInstance = instance;
  LoadStringW(AppInstance, IDS_APP_TITLE, AppTitle, 100);
  LoadStringW(AppInstance, IDS_WINDOW_CLASS, WindowClassName, 100);
  RegisterMainClass();

  Logger::Open(ExeDirectory());

  // The settings record and its file live until the process ends.
  static AppConfig config;
  config.IniPath = ExeDirectory() + L"Gaugelet.ini";
  static IniFileStore store(config.IniPath);
  config.store = &store;
  static WindowsDriveProbe drives;
  config.drives = &drives;
  gAppConfig = &config;
  config.LoadSettings();

  gMeterDrawer.BuildTrafficScale();
  const std::wstring caption = VersionText();
  const int height = ComputeWindowHeight(config.WindowWidth);

  HWND window = CreateWindowExW(0, WindowClassName, caption.c_str(), WS_POPUP, config.PosX, config.PosY,
                                config.WindowWidth, height, nullptr, nullptr, AppInstance, nullptr);
  if (!window) return 0;
  MainWindow = window;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  if (config.AlwaysOnTop) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  const int exitCode = RunMessageLoop();
  // WM_DESTROY asked the worker to stop; let it finish its cycle so that it
  // never touches the log, the drawing resources or the samples after they
  // are released. Should it hang, end the process here: that stops the
  // worker before anything is released.
  if (!WaitForWorkerEnd(kWorkerEndTimeoutMs)) ExitProcess(static_cast<UINT>(exitCode));
  Logger::Close();
  return exitCode;
}
