/*
 * Composes whole frames onto a canvas that records its operations, then compares texts, rectangles
 * and colours with expected ones. The fixture supplies fixed system facts, settings, samples and a
 * drawer state; a test changes some of them and calls DrawFrame, or PaintFrame for the clearing
 * and timing around it. The drawer carries the frame count, the tick ring and the timings from one
 * frame to the next. A canvas keeps adding to its record, so a test that checks a second frame
 * uses a fresh one.
 */
#include <gtest/gtest.h>

#include "render/fake_facts.h"
#include "render/frame.h"
#include "render/recording_canvas.h"
#include "render/scales.h"
#include "support/log_capture.h"
#include "support/meters.h"
#include "support/scoped_config.h"

namespace {

struct Frame : ::testing::Test {
  Frame() {
    config->ColumnCount = 2;
    config->DrawBorder = false;
    // Two equal samples: enough to form a rate, and the rate is 0.0 KB/s in both directions.
    state.trafficSamples = {{0, 0, 1000}, {0, 0, 2000}};
    // The total first, then five processors.
    state.cpuSamples = {{40, 10, 20, 30, 40, 50}};
    state.driveSamples = {DriveSample{{'C'}, {0}, {2048}}};
    BuildTrafficScale(drawer.trafficScale, config->TrafficMax);
  }

  // The gauges' own labels (not the tick labels), in drawing order.
  std::vector<std::wstring> Labels() const {
    std::vector<std::wstring> out;
    for (const DrawOp& op : canvas.Of(DrawOp::kText)) out.push_back(op.text);
    return out;
  }
  // Default DPI values mean a scale of 1, so sizes in pixels and in drawing units agree here.
  void Draw(float width, float height) { DrawFrame(drawer, canvas, state, width, height, DpiValues{}); }

  // Must stay declared before the drawer: members are built in order, and the drawer takes its
  // construction tick from the faked clock, 1000.
  FakeFacts facts;
  ScopedConfig config;
  WorkerState state;
  DrawerState drawer;
  RecordingCanvas canvas;
};

}  // namespace

// Network yields two gauges, so three entries make four boxes of 300 / 2 = 150.
TEST_F(Frame, MetersInListOrderNetworkSentThenReceived) {
  config->MeterConfigs = {On(MeterId::Network), On(MeterId::CPU), On(MeterId::Memory, 0x000000)};
  Draw(300, 302);
  const auto labels = Labels();
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0], L"▲ 0.0 KB/s");
  EXPECT_EQ(labels[1], L"▼ 0.0 KB/s");
  EXPECT_EQ(labels[2], L"CPU (40%)");
  // Just the start is compared, as the rest of the text depends on the memory figures.
  EXPECT_EQ(labels[3].substr(0, 8), L"Memory (");
  const auto fills = canvas.Of(DrawOp::kFill);
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_FLOAT_EQ(fills[1].rect.left, 150);  // received beside sent
  EXPECT_FLOAT_EQ(fills[2].rect.top, 150);   // CPU wraps to the next row
  EXPECT_EQ(drawer.frameCount, 1);
}

// D has no sample and is skipped before a box is assigned. The write gauge of C takes (150, 0),
// its read gauge (0, 150), and Memory (150, 150).
TEST_F(Frame, DrivesWithoutSamplesLeaveNoGap) {
  config->MeterConfigs = {On(MeterId::CPU), On(Drive('D')), On(Drive('C')), On(MeterId::Memory)};
  Draw(300, 302);
  const auto labels = Labels();
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[1], L"C: Write 2 KB/s");
  EXPECT_EQ(labels[2], L"C: Read 0 KB/s");
  EXPECT_FLOAT_EQ(canvas.Of(DrawOp::kFill)[3].rect.left, 150);  // Memory right after
}

// Four processors share a full box as quarters. The fifth opens the second box at left 150, and
// the group then closes that box, so Memory starts the next row.
TEST_F(Frame, CoreGaugesTakeTheCoreEntrysColourAndAnEmptyGroupTakesNoBox) {
  config->MeterConfigs = {On(MeterId::Core, 0x102030), On(MeterId::Memory)};
  Draw(300, 302);
  const auto fills = canvas.Of(DrawOp::kFill);
  ASSERT_EQ(fills.size(), 6u);  // five processors, then memory
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fills[i].color, (ColorF{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
  EXPECT_FLOAT_EQ(fills[4].rect.left, 150);  // the fifth in the next full box
  EXPECT_FLOAT_EQ(fills[5].rect.top, 150);

  state.cpuSamples.clear();
  RecordingCanvas empty;
  DrawFrame(drawer, empty, state, 300, 302, DpiValues{});
  ASSERT_EQ(empty.Of(DrawOp::kFill).size(), 1u);
  EXPECT_FLOAT_EQ(empty.Of(DrawOp::kFill)[0].rect.left, 0);  // Memory takes the first box
}

// The colour must come from the entry being drawn; looking it up by meter id would give both
// gauges the first entry's colour.
TEST_F(Frame, TheSameMeterTwiceKeepsEachEntrysColour) {
  config->MeterConfigs = {On(MeterId::CPU, 0xFF0000), On(MeterId::CPU, 0x0000FF)};
  Draw(300, 152);
  const auto fills = canvas.Of(DrawOp::kFill);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].color, (ColorF{1, 0, 0, 1}));
  EXPECT_EQ(fills[1].color, (ColorF{0, 0, 1, 1}));
  EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"CPU (40%)", L"CPU (40%)"}));
}

// An entry that is off, the deprecated drives id and an unknown id give no gauge. Without a gauge
// the overlay is skipped too, and neither the frame count nor the tick ring moves.
TEST_F(Frame, AllMetersOffDrawNothingAndCountNoFrame) {
  config->DebugMode = true;
  config->MeterConfigs = {MeterConfig{MeterId::CPU, 0}, On(MeterId::DrivesDeprecated), On(static_cast<MeterId>(0))};
  Draw(300, 202);
  EXPECT_TRUE(canvas.ops.empty());
  EXPECT_EQ(drawer.frameCount, 0);
  EXPECT_EQ(drawer.newestTick, 0);
}

TEST_F(Frame, DebugOverlayBelowTheLastRow) {
  config->DebugMode = true;
  config->MeterConfigs = {On(MeterId::CPU), On(MeterId::Memory), On(MeterId::Network), On(Drive('C'))};
  state.cycleTimes = {1000, 2000, 3000};
  // The counter runs at 1000000 per second, so the two reads around the creation of the overlay's
  // text format lie 5 microseconds apart.
  FakeFacts::counterStep = 5;
  Draw(300, 652);  // 6 boxes in 3 rows, then the overlay's 200 pixels
  // The first counted frame in the tick of the drawer's construction: no rate yet.
  auto texts = canvas.Of(DrawOp::kText);
  // Six gauge labels, two each for network and drive, and then the overlay.
  ASSERT_EQ(texts.size(), 7u);
  const DrawOp& overlay = texts.back();
  EXPECT_EQ(overlay.text,
            L"i=1, FPS=0/30, n=2 size=300x652 \n2019/03/04 9:05:03.007 \nbox=150\nDPI=96,96(1.00)\n"
            L"描画=  0.0ms, フォント生成=0.000ms\n計測=  2.0ms\n");
  EXPECT_FLOAT_EQ(overlay.rect.left, 4);
  // Three rows of 150 plus a gap of 4.
  EXPECT_FLOAT_EQ(overlay.rect.top, 454);
  EXPECT_FLOAT_EQ(overlay.rect.right, 300);
  EXPECT_FLOAT_EQ(overlay.rect.bottom, 652);
  EXPECT_FLOAT_EQ(overlay.textSize, 12);
  EXPECT_EQ(overlay.color, kGrey);
  // The time is stored after the overlay text was composed, which is why the text above still says
  // 0.000ms and the next frame says 0.005ms.
  EXPECT_EQ(drawer.fontTimes, std::vector<int32_t>{5});

  // A second later, against the construction tick; and a partly filled row.
  FakeFacts::tick = 2000;
  // The mean, 2000 microseconds, is shown as 2.0ms.
  drawer.drawTimes = {1500, 2500};
  // Swaps the drive for one more CPU gauge, leaving five boxes. The third row is half filled but
  // still counts for the overlay's position.
  config->MeterConfigs.pop_back();
  config->MeterConfigs.push_back(On(MeterId::CPU));
  RecordingCanvas next;
  // At scale 1.5 the 300 pixels are 200 units, so a box is 100 and the text size 12 / 1.5 = 8.
  // FPS=50 matches the ring's 50 slots over the 1000 ms since construction, not the two frames
  // drawn so far.
  DrawFrame(drawer, next, state, 300, 652, DpiValues{144, 144, 1.5f});
  texts = next.Of(DrawOp::kText);
  EXPECT_EQ(texts.back().text,
            L"i=2, FPS=50/30, n=2 size=300x652 \n2019/03/04 9:05:03.007 \nbox=100\nDPI=144,144(1.50)\n"
            L"描画=  2.0ms, フォント生成=0.005ms\n計測=  2.0ms\n");
  EXPECT_FLOAT_EQ(texts.back().rect.top, 304);  // three rows of 100 units
  EXPECT_FLOAT_EQ(texts.back().textSize, 8);
}

// Without a text format the frame still counts, but no creation time is recorded, so a failure
// does not distort the mean.
TEST_F(Frame, OverlayWithoutTextFormat) {
  config->DebugMode = true;
  config->MeterConfigs = {On(MeterId::CPU)};
  LogCapture log;
  canvas.textStart = TextStart::kFormatFailed;
  Draw(300, 352);
  EXPECT_EQ(log.Messages(), std::vector<std::wstring>(2, L"cannot init TextFormat"));  // label, overlay
  EXPECT_TRUE(drawer.fontTimes.empty());
  EXPECT_EQ(drawer.frameCount, 1);
}

// Slot 0 holds the construction tick and frames 1 to 49 fill slots 1 to 49. The 50th frame
// overwrites slot 0, and the oldest index has to move to 1 with it.
TEST_F(Frame, TheTickRingWrapsAfterFiftyFrames) {
  config->MeterConfigs = {On(MeterId::CPU)};
  for (int i = 1; i <= 49; ++i) {
    FakeFacts::tick = 1000 + i;
    RecordingCanvas c;
    DrawFrame(drawer, c, state, 300, 152, DpiValues{});
  }
  EXPECT_EQ(drawer.oldestTick, 0);
  EXPECT_EQ(drawer.newestTick, 49);
  EXPECT_EQ(drawer.frameTicks[0], 1000u);  // still the construction tick
  FakeFacts::tick = 1050;
  Draw(300, 152);
  EXPECT_EQ(drawer.newestTick, 0);
  EXPECT_EQ(drawer.oldestTick, 1);
  EXPECT_EQ(drawer.frameTicks[0], 1050u);
  EXPECT_EQ(drawer.frameCount, 50);
}

TEST_F(Frame, PaintClearsAndComposesOnlyWithTwoNetworkSamples) {
  config->MeterConfigs = {On(MeterId::CPU)};
  // With one sample left no rate can be formed: the target is begun, cleared and ended, but
  // nothing is composed.
  state.trafficSamples.pop_back();
  EXPECT_EQ(PaintFrame(drawer, canvas, &state, 300, 152, DpiValues{}), FrameEnd::kOk);
  EXPECT_EQ(canvas.begins, 1);
  EXPECT_EQ(canvas.ends, 1);
  EXPECT_EQ(canvas.clears, std::vector<ColorF>{kClearColor});
  EXPECT_TRUE(canvas.ops.empty());

  RecordingCanvas none;
  PaintFrame(drawer, none, nullptr, 300, 152, DpiValues{});
  EXPECT_EQ(none.clears.size(), 1u);
  EXPECT_TRUE(none.ops.empty());

  state.trafficSamples.push_back({0, 0, 2000});
  RecordingCanvas lost;
  // A lost target is noticed when the frame ends, after the drawing, and the result is passed on
  // so that the caller can react.
  lost.endResult = FrameEnd::kTargetLost;
  EXPECT_EQ(PaintFrame(drawer, lost, &state, 300, 152, DpiValues{}), FrameEnd::kTargetLost);
  EXPECT_FALSE(lost.ops.empty());
}

// Each paint reads the counter at its start and end, so paint i lasts i microseconds. The 30th
// drops the first, and 2 + ... + 30 = 464 over 29 entries gives the mean 16.
TEST_F(Frame, ThirtyPaintsKeepTheLatest29Durations) {
  for (int i = 1; i <= 30; ++i) {
    FakeFacts::counterStep = i;  // the paint takes i microseconds
    RecordingCanvas c;
    PaintFrame(drawer, c, nullptr, 300, 152, DpiValues{});
  }
  ASSERT_EQ(drawer.drawTimes.size(), 29u);
  EXPECT_EQ(drawer.drawTimes.front(), 2);
  EXPECT_EQ(drawer.drawTimes.back(), 30);
  EXPECT_EQ(MeanOf(drawer.drawTimes), 16u);
  EXPECT_EQ(MeanOf({}), 0u);
  // A sum beyond the 32-bit range wraps as a 32-bit sum does.
  EXPECT_EQ(MeanOf({INT32_MAX, INT32_MAX, 2}), 0u);
}
