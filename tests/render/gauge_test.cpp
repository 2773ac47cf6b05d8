/*
 * Draws single gauges onto a recording canvas and checks geometry, colours, clamping and the
 * handling of text failures. Expected positions follow from the square: for an edge of 150 the
 * centre is (75, 105) and the radius 72, with 0 percent at -30 degrees and 100 percent at 210.
 * Drawing order matters to the checks, since the background comes first, ticks run from the
 * highest mark down and the needle is the last line. Bands of colour are taken from the scale
 * handed in with the item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/gauge.h"
#include "render/scales.h"
#include "render/recording_canvas.h"
#include "support/log_capture.h"

namespace {

// Positions pass through float trigonometry, so they are compared within a thousandth of a unit
// instead of exactly.
constexpr float kEps = 1e-3f;

// Leaves config unset, so such a gauge has no background fill unless the test adds one. The split
// is the number of gauges along one edge of a full box.
MeterItem Gauge(float percent, const ScaleMark* scale = PercentScale(), int split = 1) {
  MeterItem item;
  item.label = L"CPU (50%)";
  item.percent = percent;
  item.scale = scale;
  item.split = split;
  return item;
}

// The needle is the last line of a gauge.
DrawOp Needle(const RecordingCanvas& canvas) { return canvas.Of(DrawOp::kLine).back(); }

// Takes the expected point as two floats so that a failure names the coordinate that is off.
void ExpectPoint(PointF p, float x, float y) {
  EXPECT_NEAR(p.x, x, kEps);
  EXPECT_NEAR(p.y, y, kEps);
}

}  // namespace

TEST(DrawGauge, FullBoxOfEdge150) {
  RecordingCanvas canvas;
  MeterConfig config{MeterId::CPU, 1, 0x204060};
  MeterItem item = Gauge(50);
  item.config = &config;
  DrawGauge(canvas, GaugeStyle{}, RectF{0, 0, 150, 150}, item);

  // Background one unit larger, then the grey border on the square itself.
  ASSERT_EQ(canvas.ops[0].kind, DrawOp::kFill);
  EXPECT_EQ(canvas.ops[0].color, (ColorF{0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1}));
  ExpectPoint({canvas.ops[0].rect.right, canvas.ops[0].rect.bottom}, 151, 151);
  ASSERT_EQ(canvas.ops[1].kind, DrawOp::kRect);
  EXPECT_EQ(canvas.ops[1].color, (ColorF{0.2509804f, 0.2509804f, 0.2509804f, 1}));
  EXPECT_FLOAT_EQ(canvas.ops[1].stroke, 1.0f);
  ExpectPoint({canvas.ops[1].rect.right, canvas.ops[1].rect.bottom}, 150, 150);

  // The label: 11 units, inside the margin of 3, in the band colour.
  const auto texts = canvas.Of(DrawOp::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"CPU (50%)");
  EXPECT_NEAR(texts[0].textSize, 11, kEps);
  ExpectPoint({texts[0].rect.left, texts[0].rect.top}, 3, 3);
  ExpectPoint({texts[0].rect.right, texts[0].rect.bottom}, 147, 147);
  EXPECT_EQ(texts[0].color, kGrey);
  EXPECT_TRUE(texts[0].transform.m11 == 1 && texts[0].transform.dx == 0);

  // The outline at R / 100 around the centre (75, 105).
  const auto outline = canvas.Of(DrawOp::kOutline);
  ASSERT_EQ(outline.size(), 1u);
  // The shared outline is made for a radius of 100, and the transform scales it to 72 = 0.48 *
  // 150.
  EXPECT_NEAR(outline[0].transform.m11, 0.72f, kEps);
  EXPECT_NEAR(outline[0].transform.m22, 0.72f, kEps);
  ExpectPoint({outline[0].transform.dx, outline[0].transform.dy}, 75, 105);
  EXPECT_FLOAT_EQ(outline[0].stroke, 1.0f);
  // The rim's lowest points: the outline's (±86.6, 50) scaled, at y = 141.
  EXPECT_NEAR(outline[0].transform.Apply({-86.6025f, 50}).y, 141, kEps);

  // Ten ticks (100 down to 10) from radius 61.2 to 72, 0.8 wide, then the needle.
  const auto lines = canvas.Of(DrawOp::kLine);
  ASSERT_EQ(lines.size(), 11u);
  const PointF C{75, 105};
  // The radii are 0.85 * 72 = 61.2 and 72. Line i belongs to the mark 100 - 10 * i, which is why
  // index 3 below is the 70 tick.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Distance(lines[i].From(), C), 61.2f, kEps);
    EXPECT_NEAR(Distance(lines[i].To(), C), 72.0f, kEps);
    EXPECT_NEAR(lines[i].stroke, 0.8f, kEps);
  }
  // The 100 tick at 210 degrees: lower right.
  ExpectPoint(lines[0].To(), 75 + 72 * std::cos(30 * 3.1415927f / 180), 105 + 36);
  EXPECT_EQ(lines[0].color, kRed);
  EXPECT_EQ(lines[3].color, kYellow);  // 70
  // The needle: 3 wide, 64.8 long, at 90 degrees (straight up) for 50 percent.
  const DrawOp needle = Needle(canvas);
  EXPECT_NEAR(needle.stroke, 3, kEps);
  ExpectPoint(needle.From(), 75, 105);
  // 64.8 is 0.9 * 72. Angles are measured from the left and y grows downwards, so 90 degrees
  // points up, towards a smaller y.
  ExpectPoint(needle.To(), 75, 105 - 64.8f);
  EXPECT_EQ(needle.color, kGrey);
}

// A tick label is centred in a box of 24 x 14.4, and its origin is the upper left corner. The
// centre is therefore the origin plus (12, 7.2), at 0.72 * 72 = 51.84 from the gauge's centre.
TEST(DrawGauge, TickLabelsAreCentredAtRadius072) {
  RecordingCanvas canvas;
  DrawGauge(canvas, GaugeStyle{}, RectF{0, 0, 150, 150}, Gauge(0, DriveScale()));
  const auto labels = canvas.Of(DrawOp::kCenteredText);
  ASSERT_EQ(labels.size(), 7u);
  const ScaleMark* scale = DriveScale();
  const PointF C{75, 105};
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labels[i].text, scale[i].label);
    EXPECT_EQ(labels[i].color, scale[i].color);
    EXPECT_NEAR(labels[i].textSize, 8, kEps);
    EXPECT_NEAR(labels[i].maxWidth, 24, kEps);
    EXPECT_NEAR(labels[i].maxHeight, 14.4f, kEps);
    const PointF centre{labels[i].origin.x + 12, labels[i].origin.y + 7.2f};
    EXPECT_NEAR(Distance(centre, C), 51.84f, kEps);
    // On the tick's own radius.
    const float a = (-30 + 2.4f * scale[i].position) * 3.1415927f / 180;
    ExpectPoint(centre, 75 - 51.84f * std::cos(a), 105 - 51.84f * std::sin(a));
  }
  // Every format made is released.
  EXPECT_EQ(canvas.formatsMade, 8);
  EXPECT_EQ(canvas.formatsReleased, 8);
}

// Position and radius scale with the edge: the radius is 0.48 * 75 = 36 and the margin 1.5. Text
// and strokes shrink by 0.7 instead of by half, so the label is 11 * 0.7 = 7.7 and the needle 3 *
// 0.7 = 2.1.
TEST(DrawGauge, QuarterBoxOfEdge75) {
  RecordingCanvas canvas;
  DrawGauge(canvas, GaugeStyle{}, RectF{75, 150, 150, 225}, Gauge(100, PercentScale(), 2));
  const auto texts = canvas.Of(DrawOp::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0].textSize, 7.7f, kEps);
  ExpectPoint({texts[0].rect.left, texts[0].rect.top}, 76.5f, 151.5f);
  const PointF C{75 + 37.5f, 150 + 52.5f};
  const auto lines = canvas.Of(DrawOp::kLine);
  EXPECT_NEAR(Distance(lines[0].From(), C), 0.85f * 36, kEps);
  EXPECT_NEAR(Distance(lines[0].To(), C), 36, kEps);
  EXPECT_NEAR(lines[0].stroke, 0.7f * 0.8f, kEps);
  const DrawOp needle = Needle(canvas);
  EXPECT_NEAR(needle.stroke, 2.1f, kEps);
  EXPECT_NEAR(Distance(needle.To(), C), 0.9f * 36, kEps);
}

// The row with 89.6 stays orange although it would round to 90, where red starts. Values beyond
// the ends stop at 210 and -30 degrees.
TEST(DrawGauge, ClampsTheValueAndPicksTheBandFromTheUnroundedValue) {
  // NaN compares false with everything, so a plain pair of range checks would let it through to
  // the trigonometry. It has to end up at the start of the scale, in grey.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float percent;
    float needleAngle;
    ColorF band;
  } cases[] = {
      {150, 210, kRed},  {-5, -30, kGrey},  {nan, -30, kGrey},  {89.6f, -30 + 2.4f * 89.6f, kOrange},
      {90, 186, kRed},   {70, 138, kYellow}, {69.9f, -30 + 2.4f * 69.9f, kGrey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    RecordingCanvas canvas;
    DrawGauge(canvas, GaugeStyle{}, RectF{0, 0, 150, 150}, Gauge(c.percent));
    const DrawOp needle = Needle(canvas);
    // Needle, label and outline share one band colour; ticks keep the colour of their own mark.
    EXPECT_EQ(needle.color, c.band);
    EXPECT_EQ(canvas.Of(DrawOp::kText)[0].color, c.band);
    EXPECT_EQ(canvas.Of(DrawOp::kOutline)[0].color, c.band);
    const float a = c.needleAngle * 3.1415927f / 180;
    ExpectPoint(needle.To(), 75 - 64.8f * std::cos(a), 105 - 64.8f * std::sin(a));
  }
}

// The 1G mark lies past the end of the dial and gets neither tick nor label. That leaves five
// ticks and the needle, with 100M as the highest label.
TEST(DrawGauge, MarksAbove100DrawNoTickButStillChooseTheBand) {
  TrafficScale scale;
  BuildTrafficScale(scale, 300000000);  // 1G sits at 109.5
  RecordingCanvas canvas;
  DrawGauge(canvas, GaugeStyle{}, RectF{0, 0, 150, 150}, Gauge(100, scale.marks.data()));
  EXPECT_EQ(canvas.Of(DrawOp::kLine).size(), 5u + 1u);
  const auto labels = canvas.Of(DrawOp::kCenteredText);
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[0].text, L"100M");
  EXPECT_EQ(Needle(canvas).color, kRed);
}

TEST(DrawGauge, OptionalParts) {
  // No config: no fill. Border off: no outline of the square.
  RecordingCanvas canvas;
  DrawGauge(canvas, GaugeStyle{-30, 210, false}, RectF{0, 0, 150, 150}, Gauge(10));
  EXPECT_TRUE(canvas.Of(DrawOp::kFill).empty());
  EXPECT_TRUE(canvas.Of(DrawOp::kRect).empty());

  // A scale that starts with its closing mark draws no ticks.
  const ScaleMark closing[] = {{0, kYellow, L""}};
  RecordingCanvas bare;
  DrawGauge(bare, GaugeStyle{}, RectF{0, 0, 150, 150}, Gauge(40, closing));
  EXPECT_EQ(bare.Of(DrawOp::kLine).size(), 1u);
  EXPECT_EQ(Needle(bare).color, kYellow);
}

// Both a zero and a negative edge must return before the first operation.
TEST(DrawGauge, ABoxWithoutSizeDrawsNothing) {
  LogCapture log;
  for (float edge : {0.0f, -10.0f}) {
    RecordingCanvas canvas;
    // Makes an attempt at text visible: had the gauge asked for a format, the failure would have
    // been logged, and the log is expected to stay empty.
    canvas.textStart = TextStart::kFormatFailed;
    DrawGauge(canvas, GaugeStyle{}, RectF{0, 0, edge, edge}, Gauge(50));
    EXPECT_TRUE(canvas.ops.empty());
    EXPECT_EQ(canvas.formatsMade, 0);
  }
  EXPECT_TRUE(log.Messages().empty());
}

// Lost text must not take the geometry with it: seven ticks and the needle remain in both cases.
TEST(DrawGauge, TextFailuresLeaveTheRestOfTheGauge) {
  {
    LogCapture log;
    RecordingCanvas canvas;
    canvas.textStart = TextStart::kFormatFailed;
    DrawGauge(canvas, GaugeStyle{}, RectF{0, 0, 150, 150}, Gauge(50, DriveScale()));
    EXPECT_TRUE(canvas.Of(DrawOp::kText).empty());
    EXPECT_TRUE(canvas.Of(DrawOp::kCenteredText).empty());
    EXPECT_EQ(canvas.Of(DrawOp::kLine).size(), 8u);
    // The label and each of the seven tick labels.
    EXPECT_EQ(log.Messages(), std::vector<std::wstring>(8, L"cannot init TextFormat"));
  }
  {
    LogCapture log;
    RecordingCanvas canvas;
    // A missing text factory is passed over silently, while a format that cannot be made is logged
    // for each text.
    canvas.textStart = TextStart::kNoFactory;
    DrawGauge(canvas, GaugeStyle{}, RectF{0, 0, 150, 150}, Gauge(50, DriveScale()));
    EXPECT_TRUE(canvas.Of(DrawOp::kText).empty());
    EXPECT_EQ(canvas.Of(DrawOp::kLine).size(), 8u);
    EXPECT_TRUE(log.Messages().empty());
  }
}
