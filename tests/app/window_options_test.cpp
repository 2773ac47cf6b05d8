// Keys, commands and the window options they switch; the WM_SIZING rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/sizing_rule.h"
#include "app/window_options.h"
#include "config/app_config.h"
#include "support/log_capture.h"
#include "support/memory_store.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The closeByEsc flag decides only what Esc (27) does; F12 (123) closes with the flag on or off.
// Letters arrive as virtual-key codes, which equal the upper-case characters. A lower-case 't' is
// 116, the code of F5, so folding case in ActionForKey would make F5 toggle a window option.
TEST(WindowKeys, KeyTable) {
  struct Case {
    uint32_t key;
    bool closeByEsc;
    WindowAction action;
  } cases[] = {
      {27, true, WindowAction::Close},        {27, false, WindowAction::None},
      {123, false, WindowAction::Close},      {123, true, WindowAction::Close},
      {'T', true, WindowAction::ToggleAlwaysOnTop}, {'F', true, WindowAction::ToggleFitToDesktop},
      {'B', true, WindowAction::ToggleDrawBorder},  {'D', true, WindowAction::ToggleDebugMode},
      {'t', true, WindowAction::None},        {'X', true, WindowAction::None},
      {13, true, WindowAction::None},         {122, true, WindowAction::None},  // Enter, F11
  };
  for (const Case& c : cases) EXPECT_EQ(ActionForKey(c.key, c.closeByEsc), c.action) << c.key << c.closeByEsc;
}

// A command id outside the table gives Unknown, whereas an unassigned key gives None, so a caller
// can tell the two apart.
TEST(WindowKeys, CommandTable) {
  EXPECT_EQ(ActionForCommand(32781), WindowAction::OpenSettings);
  EXPECT_EQ(ActionForCommand(32775), WindowAction::ToggleAlwaysOnTop);
  EXPECT_EQ(ActionForCommand(32784), WindowAction::ToggleFitToDesktop);
  EXPECT_EQ(ActionForCommand(32778), WindowAction::ToggleDrawBorder);
  EXPECT_EQ(ActionForCommand(104), WindowAction::OpenAbout);
  EXPECT_EQ(ActionForCommand(105), WindowAction::Exit);
  EXPECT_EQ(ActionForCommand(2), WindowAction::Unknown);  // IDCANCEL is not ours
}

// ApplyToggle returns the option's new value, not the old one: AlwaysOnTop starts true, so the
// first call returns false.
TEST(WindowKeys, EachToggleInvertsAndSaves) {
  MemoryStore store;
  AppConfig config;
  config.store = &store;
  EXPECT_FALSE(ApplyToggle(config, WindowAction::ToggleAlwaysOnTop));
  EXPECT_TRUE(ApplyToggle(config, WindowAction::ToggleAlwaysOnTop));  // twice: as it was
  EXPECT_TRUE(config.AlwaysOnTop);
  EXPECT_EQ(store.replaces, 2);
  EXPECT_FALSE(ApplyToggle(config, WindowAction::ToggleFitToDesktop));
  EXPECT_FALSE(ApplyToggle(config, WindowAction::ToggleDrawBorder));
  EXPECT_TRUE(ApplyToggle(config, WindowAction::ToggleDebugMode));
  EXPECT_FALSE(config.FitToDesktop);
  EXPECT_FALSE(config.DrawBorder);
  EXPECT_TRUE(config.DebugMode);
  EXPECT_THAT(store.bytes, HasSubstr("DebugMode=1"));
  EXPECT_FALSE(ApplyToggle(config, WindowAction::Close));  // switches nothing, saves nothing
  // Two toggles of AlwaysOnTop and one each of the other three options make five saves; Close adds
  // none.
  EXPECT_EQ(store.replaces, 5);
}

int HeightFor(int width) { return width * 2 + 1; }

// For a side edge the bottom becomes top + HeightFor(width). With left 100 and right 350 the width
// is 250, the height 250 * 2 + 1 = 501, and the bottom 50 + 501 = 551. The log shows the proposed
// height of 10, so the message must be built before the rectangle is changed, and it is also
// written for edges the rule leaves alone.
TEST(SizingRule, HeightFollowsWidthOnlyForSideEdges) {
  LogCapture log;
  SizingRect left{100, 50, 350, 60};
  ApplySizingRule(kSizingEdgeLeft, left, &HeightFor);
  EXPECT_EQ(left.bottom, 50 + 501);
  EXPECT_EQ(left.left, 100);
  SizingRect right{0, 0, 200, 10};
  ApplySizingRule(kSizingEdgeRight, right, &HeightFor);
  EXPECT_EQ(right.bottom, 401);
  SizingRect top{0, 0, 200, 10};
  ApplySizingRule(3, top, &HeightFor);  // WMSZ_TOP keeps the proposal
  EXPECT_EQ(top.bottom, 10);
  EXPECT_THAT(log.Messages(), ElementsAre(L"Updating 1: width=250, height=10", L"Updating 2: width=200, height=10",
                                          L"Updating 3: width=200, height=10"));
}

}  // namespace
