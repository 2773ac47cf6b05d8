/*
 * Checks the functions that turn processor, traffic and drive samples into gauge items, together
 * with the scales those gauges are read against. The meter tests hand a WorkerState to a builder,
 * then compare label text and needle position separately, because the two can differ in rounding
 * and range. Traffic and drive positions are logarithmic: log10 of the rate in KB/s over log10 of
 * the full scale, times 100, resting at 0 for rates below 1 KB/s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/fake_facts.h"
#include "render/meters.h"
#include "render/scales.h"

namespace {

// GoogleTest makes a new fixture object for each TEST_F, so samples and gauges left by one test
// never reach the next.
struct Processors : ::testing::Test {
  FakeFacts facts;
  WorkerState state;
  MeterItem cpu, memory;
  std::vector<MeterItem> cores;
  std::vector<float> means;
};

// The lists run in parallel: reads[i] and writes[i] belong to letters[i]. Reads come first here,
// although the gauges come out write first.
DriveSample Drives(std::vector<char> letters, std::vector<int64_t> reads, std::vector<int64_t> writes) {
  return DriveSample{std::move(letters), std::move(reads), std::move(writes)};
}

}  // namespace

TEST_F(Processors, MeansOfTheHistory) {
  // Each inner list is one sample: entry 0 is the whole processor, the rest are cores. Averages go
  // down the columns: (10 + 20 + 30) / 3 = 20 for the total and (0 + 10 + 20) / 3 = 10 for Core1.
  // The total is not derived from the cores, whose mean would be 30.
  state.cpuSamples = {{10, 0, 50}, {20, 10, 50}, {30, 20, 50}};
  EXPECT_EQ(BuildProcessorMeters(state, cpu, cores, memory, means), 2);
  EXPECT_FLOAT_EQ(cpu.percent, 20);
  EXPECT_EQ(cpu.label, L"CPU (20%)");
  // This compares addresses, so PercentScale() must hand out the same table on every call.
  EXPECT_EQ(cpu.scale, PercentScale());
  ASSERT_EQ(cores.size(), 2u);
  EXPECT_EQ(cores[0].label, L"Core1");
  EXPECT_FLOAT_EQ(cores[0].percent, 10);
  EXPECT_EQ(cores[1].label, L"Core2");
  EXPECT_EQ(cores[1].split, 2);
  EXPECT_EQ(cores[1].scale, PercentScale());
}

TEST_F(Processors, LabelsRoundWhileTheValueStays) {
  state.cpuSamples = {{89.6f}};
  BuildProcessorMeters(state, cpu, cores, memory, means);
  EXPECT_EQ(cpu.label, L"CPU (90%)");
  EXPECT_FLOAT_EQ(cpu.percent, 89.6f);
}

TEST_F(Processors, EmptyHistoryRestsAtZero) {
  // The 7 is a marker. With no samples the output vector keeps its old contents, so a caller must
  // go by the returned count.
  std::vector<float> result = {7};
  EXPECT_EQ(AverageProcessorUsage(state, result), 0);
  EXPECT_EQ(result, std::vector<float>{7});  // untouched
  EXPECT_EQ(BuildProcessorMeters(state, cpu, cores, memory, means), 0);
  EXPECT_EQ(cpu.label, L"CPU (0%)");
  EXPECT_FLOAT_EQ(cpu.percent, 0);
  EXPECT_TRUE(cores.empty());
}

TEST_F(Processors, EightCoresAndTheMemoryText) {
  // Nine entries are the total plus eight cores.
  state.cpuSamples = {std::vector<float>(9, 5.0f)};
  EXPECT_EQ(BuildProcessorMeters(state, cpu, cores, memory, means), 8);
  ASSERT_EQ(cores.size(), 8u);
  EXPECT_EQ(cores[7].label, L"Core8");
  EXPECT_EQ(memory.label, L"Memory (50%)\n8192 / 16384 MB");
  EXPECT_FLOAT_EQ(memory.percent, 50);
  EXPECT_EQ(memory.scale, PercentScale());
}

TEST(PercentScale, BandsAndTicks) {
  const ScaleMark* s = PercentScale();
  for (int i = 0; i <= 10; ++i) {
    // Index 0 is the top of the gauge, so index 1 stands at 90, index 2 at 80 and index 4 at 60.
    EXPECT_FLOAT_EQ(s[i].position, 100.0f - 10 * i);
    EXPECT_TRUE(s[i].label.empty());
  }
  EXPECT_EQ(s[1].color, kRed);
  EXPECT_EQ(s[2].color, kOrange);
  EXPECT_EQ(s[3].color, kYellow);
  EXPECT_EQ(s[4].color, kGrey);
  EXPECT_EQ(s[10].color, kGrey);
}

TEST(TrafficScaleTable, PositionsForEveryOfferedTrafficMax) {
  // The full scale in KB/s is trafficMax / 1000. For 10000000 that is 10000, with log10 4; the 1G
  // mark is 1000000 KB/s, with log10 6, so it lands at 6 / 4, or 150, and 10K at 1 / 4, or 25.
  // Marks over 100 lie beyond the top.
  const struct {
    int32_t trafficMax;
    float positions[6];
  } cases[] = {
      {10000000, {150, 125, 100, 75, 50, 25}},
      {100000000, {120, 100, 80, 60, 40, 20}},
      {300000000, {109.547f, 91.289f, 73.031f, 54.773f, 36.516f, 18.258f}},
      {1000000000, {100, 83.333f, 66.667f, 50, 33.333f, 16.667f}},
      {2000000000, {95.223f, 79.352f, 63.482f, 47.611f, 31.741f, 15.870f}},
  };
  const wchar_t* labels[] = {L"1G", L"100M", L"10M", L"1M", L"100K", L"10K"};
  const ColorF colors[] = {kRed, kRed, kRed, kRed, kOrange, kYellow};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trafficMax);
    TrafficScale scale;
    BuildTrafficScale(scale, c.trafficMax);
    for (int i = 0; i < 6; ++i) {
      // The expected values are rounded to three decimals, hence the tolerance.
      EXPECT_NEAR(scale.marks[i].position, c.positions[i], 1e-3);
      EXPECT_EQ(scale.marks[i].label, labels[i]);
      EXPECT_EQ(scale.marks[i].color, colors[i]);
    }
    EXPECT_EQ(scale.marks[6].position, 0);
    EXPECT_EQ(scale.marks[6].color, kGrey);
    EXPECT_EQ(scale.marks[7].color, (ColorF{0, 0, 0, 1}));  // never reached
  }
}

TEST(TrafficScaleTable, HandEditedSmallValuesUseTenKBPerSecond) {
  // Positions divide by the log10 of the full scale, which is 0 at 1 KB/s and not finite for 0 or
  // less. The first three values therefore end at 10 KB/s, while 10000 gets there by plain
  // division.
  for (int32_t trafficMax : {1999, 0, -5, 10000}) {
    SCOPED_TRACE(trafficMax);
    TrafficScale scale;
    BuildTrafficScale(scale, trafficMax);
    EXPECT_FLOAT_EQ(scale.fullScale, 10);
    EXPECT_FLOAT_EQ(scale.marks[5].position, 100);  // 10K is the top
    for (const ScaleMark& mark : scale.marks) EXPECT_TRUE(std::isfinite(mark.position));
  }
}

TEST(TrafficMeters, RatesPositionsAndTexts) {
  TrafficScale scale;
  BuildTrafficScale(scale, 300000000);
  // Samples are {inBytes, outBytes, tick}.
  const struct {
    const char* name;
    TrafficSample oldest, newest;
    const wchar_t* receivedLabel;
    float receivedPercent;
    const wchar_t* sentLabel;
    float sentPercent;
  } cases[] = {
      {"no traffic", {100, 200, 1000}, {100, 200, 2000}, L"▼ 0.0 KB/s", 0, L"▲ 0.0 KB/s", 0},
      {"500 bytes in a second", {0, 0, 1000}, {500, 500, 2000}, L"▼ 0.5 KB/s", 0, L"▲ 0.5 KB/s", 0},
      {"1000 KB/s is the 1M mark", {0, 0, 1000}, {1000000, 999000, 2000}, L"▼ 1000.0 KB/s", 54.7729f,
       L"▲ 999.0 KB/s", 54.7729f * std::log10(999.0f) / 3},
      {"same tick", {0, 0, 1000}, {5000, 5000, 1000}, L"▼ 0.0 KB/s", 0, L"▲ 0.0 KB/s", 0},
      {"a total fell", {9000000, 5000, 1000}, {1000, 6000, 2000}, L"▼ 0.0 KB/s", 0, L"▲ 1.0 KB/s", 0},
      {"the tick wrapped", {0, 0, 0xFFFFFF00u}, {256000, 0, 0}, L"▼ 1000.0 KB/s", 54.7729f, L"▲ 0.0 KB/s", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkerState state;
    // The middle sample plays no part: the rate is newest minus oldest over the ticks between
    // them. Bytes per millisecond equal KB/s at 1000 bytes each, so 500 bytes in 1000 ms give 0.5.
    // In the wrapped case 0 - 0xFFFFFF00 is 256 in unsigned 32-bit arithmetic, and 256000 / 256
    // gives 1000.
    state.trafficSamples = {c.oldest, {0, 0, 0}, c.newest};
    MeterItem sent, received;
    BuildTrafficMeters(state, sent, received, scale);
    // A total that fell zeroes its own direction only; the sent side still reads 1.0 KB/s, whose
    // log10 is 0. Equal ticks leave no interval to divide by and give 0 for both.
    EXPECT_EQ(received.label, c.receivedLabel);
    EXPECT_NEAR(received.percent, c.receivedPercent, 1e-3);
    EXPECT_EQ(sent.label, c.sentLabel);
    EXPECT_NEAR(sent.percent, c.sentPercent, 1e-3);
    // The item points into the caller's TrafficScale, so that scale must outlive the gauges built
    // with it.
    EXPECT_EQ(sent.scale, scale.marks.data());
  }
}

TEST(TrafficMeters, TheNeedleUsesTheScalesFullScale) {
  TrafficScale scale;
  BuildTrafficScale(scale, 0);  // a hand-edited 0: 10 KB/s full scale
  WorkerState state;
  state.trafficSamples = {{0, 0, 0}, {100000, 0, 1000}};  // 100 KB/s received
  MeterItem sent, received;
  BuildTrafficMeters(state, sent, received, scale);
  EXPECT_FLOAT_EQ(sent.percent, 0);
  EXPECT_FLOAT_EQ(received.percent, 200);  // above the top; the gauge clamps
}

TEST(DriveScaleTable, Positions) {
  // The marks are powers of ten in KB/s, but the full scale is 10 * 1024 * 1024 = 10485760. 10G
  // thus sits at 7 / 7.0206, just under 100, and each further mark is 14.2438 lower.
  const float expected[] = {99.70658f, 85.46278f, 71.21899f, 56.97519f, 42.73139f, 28.48759f, 14.24380f, 0};
  const wchar_t* labels[] = {L"10G", L"1G", L"100M", L"10M", L"1M", L"100K", L"10K", L""};
  const ColorF colors[] = {kRed, kRed, kRed, kOrange, kYellow, kGrey, kGrey, kGrey};
  const ScaleMark* s = DriveScale();
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(s[i].position, expected[i], 1e-3);
    EXPECT_EQ(s[i].label, labels[i]);
    EXPECT_EQ(s[i].color, colors[i]);
  }
}

TEST(DriveMeters, TextsAndPositions) {
  const struct {
    // Below 1048576 bytes the text shows rate / 1024 without its fraction, and the needle uses
    // that whole number too: 1500 becomes 1 KB/s, whose log10 is 0. The last row comes to about
    // 138.6, since the builder sets no upper limit.
    int64_t rate;
    const wchar_t* text;
    float percent;
  } cases[] = {
      {1048575, L"C: Write 1023 KB/s", std::log10(1023.0f) / std::log10(10485760.0f) * 100},
      {1048576, L"C: Write 1.0 MB/s", std::log10(1024.0f) / std::log10(10485760.0f) * 100},
      {1500, L"C: Write 1 KB/s", 0},
      {1023, L"C: Write 0 KB/s", 0},
      {-4096, L"C: Write -4 KB/s", 0},
      {int64_t{5} << 40, L"C: Write 5242880.0 MB/s", std::log10(5368709120.0f) / std::log10(10485760.0f) * 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    WorkerState state;
    state.driveSamples = {Drives({'C'}, {0}, {c.rate})};
    std::vector<MeterItem> items;
    BuildDriveMeters(state, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].label, c.text);
    EXPECT_NEAR(items[0].percent, c.percent, 1e-3);
    EXPECT_EQ(items[0].scale, DriveScale());
    EXPECT_EQ(items[1].label, L"C: Read 0 KB/s");
  }
}

TEST(DriveMeters, NewestNonZeroRateOfTheHistoryInLetterOrder) {
  WorkerState state;
  std::vector<MeterItem> items;
  BuildDriveMeters(state, items);  // no samples yet: no gauges
  EXPECT_TRUE(items.empty());

  // For each drive and direction the newest non-zero value wins. C reads 7 MB, 5 MB, 0 and yields
  // 5 MB; D reads 1, 0, 0 and keeps the 1 from the oldest sample; C never writes and stays at 0.
  state.driveSamples = {Drives({'C', 'D'}, {7 << 20, 1}, {0, 2}), Drives({'C', 'D'}, {5 << 20, 0}, {0, 0}),
                        Drives({'C', 'D'}, {0, 0}, {0, 3072})};
  const DriveRates rates = LatestDriveRates(state);
  EXPECT_EQ(rates.letters, (std::vector<char>{'C', 'D'}));
  EXPECT_EQ(rates.readRates, (std::vector<int64_t>{5 << 20, 1}));
  EXPECT_EQ(rates.writeRates, (std::vector<int64_t>{0, 3072}));

  BuildDriveMeters(state, items);
  std::vector<std::wstring> labels;
  for (const MeterItem& item : items) labels.push_back(item.label);
  // D's read rate of 1 byte survives the search but still prints as 0 KB/s.
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"C: Write 0 KB/s", L"C: Read 5.0 MB/s", L"D: Write 3 KB/s",
                                               L"D: Read 0 KB/s"}));
}
