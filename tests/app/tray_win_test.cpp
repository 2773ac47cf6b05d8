// The tray icon's clicks and its return after a shell restart.
#include <windows.h>
#include <shellapi.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/private_messages.h"
#include "app/shell_win.h"
#include "app/tray_win.h"
#include "support/log_capture.h"

using ::testing::ElementsAre;

namespace {

// Gives each test a fresh, hidden window. Its procedure is DefWindowProcW, so what happens to it
// comes from the functions the tests call directly.
class TrayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"GaugeletTrayTest";
    // From the second test on the class already exists and registering fails, which does no harm:
    // the window is created from the existing class.
    RegisterClassW(&wc);
    window_ = CreateWindowExW(0, wc.lpszClassName, L"tray test", WS_POPUP, 500, 400, 200, 200, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }
  HWND window_ = nullptr;
};

TEST_F(TrayWindow, LeftClickHidesThenShowsAndLogsThePreviousState) {
  LogCapture log;
  ShowWindow(window_, SW_SHOW);
  HandleTrayNotify(window_, WM_LBUTTONDOWN);
  EXPECT_FALSE(IsWindowVisible(window_));
  HandleTrayNotify(window_, WM_LBUTTONDOWN);
  EXPECT_TRUE(IsWindowVisible(window_));
  HandleTrayNotify(window_, WM_MOUSEMOVE);  // other mouse messages do nothing
  HandleTrayNotify(window_, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(IsWindowVisible(window_));
  // Each line names the state before the click, and the move and double-click add none.
  EXPECT_THAT(log.Messages(), ElementsAre(L"visible: yes", L"visible: no"));
}

TEST_F(TrayWindow, LeftClickRestoresAMinimisedWindow) {
  ShowWindow(window_, SW_SHOW);
  ShowWindow(window_, SW_MINIMIZE);
  // A minimised window still counts as visible, so a toggle that looked only at visibility would
  // hide it here instead of restoring it.
  ASSERT_TRUE(IsIconic(window_));
  HandleTrayNotify(window_, WM_LBUTTONDOWN);
  EXPECT_FALSE(IsIconic(window_));
  EXPECT_TRUE(IsWindowVisible(window_));
}

TEST_F(TrayWindow, TaskbarCreatedAddsTheIconAgain) {
  ASSERT_NE(TaskbarCreatedMessage(), 0u);
  NOTIFYICONDATAW probe{};
  probe.cbSize = sizeof probe;
  probe.hWnd = window_;
  probe.uID = 0;
  probe.uFlags = NIF_TIP;
  AddTrayIcon(window_);
  // NIM_MODIFY succeeds only for an existing icon with this window and id, which makes it a test
  // for presence.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &probe));
  RemoveTrayIcon(window_);  // as when the shell restarts: the icon is gone
  // If the shell accepts the change even now, the final check would prove nothing.
  if (Shell_NotifyIconW(NIM_MODIFY, &probe)) GTEST_SKIP() << "the shell does not report a missing icon";
  // Called directly, since the test window does not use this procedure.
  MainWndProc(window_, TaskbarCreatedMessage(), 0, 0);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &probe));
  RemoveTrayIcon(window_);
}

}  // namespace
