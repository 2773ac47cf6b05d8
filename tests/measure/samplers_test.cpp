// The processor, drive and network samplers over a fake platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/printf.h>
#include <fmt/xchar.h>

#include "measure/drive_counters.h"
#include "measure/processor_counters.h"
#include "measure/traffic_sampler.h"
#include "measure/worker_state.h"
#include "support/log_capture.h"
#include "support/scoped_config.h"
#include "tests/measure/fake_measure_api.h"

using ::testing::ElementsAre;

namespace {

class Samplers : public ::testing::Test {
 protected:
  // The tick is a global that outlives a test, so a value left by an earlier one would delay the
  // first collection here. The fake clock starts at 1000, far enough from 0 for that collection to
  // go ahead.
  void SetUp() override { lastDriveSampleTick = 0; }
  ScopedConfig config_;
  FakeMeasureApi api_;
  WorkerState state_;
};

// --- network ---------------------------------------------------------------

TEST_F(Samplers, InterfaceRuleByTypeAndFilter) {
  struct Case {
    uint32_t type;
    bool filter;
    bool counts;
  } cases[] = {
      {6, false, true},    {23, false, true},   {71, false, true},  // Ethernet, PPP, Wi-Fi
      {6, true, false},    {71, true, false},                       // filters over them
      {24, false, false},  {131, false, false}, {1, false, false},  // loopback, tunnel, other
  };
  for (const Case& c : cases) EXPECT_EQ(InterfaceCounts({c.type, c.filter}), c.counts) << c.type << c.filter;
}

TEST_F(Samplers, TrafficSumsCountedRowsOnceWalkingBackwards) {
  // Differs from the fake's starting tick of 1000, so the sample's tick is seen to come from the
  // clock at the time of the call.
  api_.tick = 777;
  api_.interfaces = {
      {{24, false}, 900000, 900000},  // loopback with traffic
      {{6, false}, 1000, 10},         // the adapter
      {{6, true}, 1000, 10},          // a filter stacked on it
      {{131, false}, 50000, 50000},   // tunnel
      {{71, false}, 5000000000ull, 7},  // Wi-Fi beyond 32 bits
  };
  SampleTraffic(state_, api_);
  ASSERT_EQ(state_.trafficSamples.size(), 1u);
  // 1000 from the adapter plus 5000000000 from Wi-Fi. Counting the filter row too would give
  // 5000002000, the same traffic twice.
  EXPECT_EQ(state_.trafficSamples[0].inBytes, 5000001000ull);
  EXPECT_EQ(state_.trafficSamples[0].outBytes, 17u);
  EXPECT_EQ(state_.trafficSamples[0].tick, 777u);
  // These are row indexes: 4 is Wi-Fi and 1 the adapter. Rows that do not count are not even
  // refreshed.
  EXPECT_THAT(api_.refreshed, ElementsAre(4u, 1u));  // counted rows only, last first
  EXPECT_FALSE(api_.tableOpen);
}

TEST_F(Samplers, TrafficWithoutCountedRowGivesZeroSample) {
  // A table with rows of which none counts is not the same as an empty table: it still adds a
  // sample, with zero sums.
  api_.interfaces = {{{24, false}, 5, 5}};
  SampleTraffic(state_, api_);
  ASSERT_EQ(state_.trafficSamples.size(), 1u);
  EXPECT_EQ(state_.trafficSamples[0].inBytes, 0u);
  EXPECT_EQ(state_.trafficSamples[0].outBytes, 0u);
}

TEST_F(Samplers, EmptyOrFailedTableGivesNoSampleButStillTrims) {
  config_->FPS = 30;
  // The history is limited to FPS samples, so 30 entries at 30 FPS just fit and nothing is trimmed
  // by the first call.
  for (int i = 0; i < 30; ++i) state_.trafficSamples.push_back({1, 1, 1});
  SampleTraffic(state_, api_);  // empty table
  EXPECT_EQ(state_.trafficSamples.size(), 30u);
  EXPECT_FALSE(api_.tableOpen);
  // An empty table is passed over quietly; only a table that cannot be read is announced, as the
  // second half shows.
  EXPECT_EQ(api_.noAdapters, 0);

  api_.tableReadable = false;
  // Lowering the limit shows that trimming does not depend on a new sample: the read fails, yet 30
  // entries become 10.
  config_->FPS = 10;
  SampleTraffic(state_, api_);
  EXPECT_EQ(state_.trafficSamples.size(), 10u);
  EXPECT_EQ(api_.noAdapters, 1);
}

// --- processors ------------------------------------------------------------

TEST(BusyPercent, FromKernelTimes) {
  struct Case {
    // The fields are idle, kernel and user time. Since kernel time includes idle, the elapsed time
    // is the change in kernel plus user: in the third case (70 - 20) + (50 - 0) = 100, less 35 -
    // 10 = 25 idle, which leaves 75.
    CpuTimes before, after;
    int32_t percent;
  } cases[] = {
      {{0, 0, 0}, {100, 100, 0}, 0},     // idle throughout (kernel time includes idle)
      {{0, 0, 0}, {0, 40, 60}, 100},     // busy throughout
      {{10, 20, 0}, {35, 70, 50}, 75},   // 100 elapsed, 25 idle
      {{0, 0, 0}, {2, 3, 0}, 33},        // rounded to whole percent
      {{5, 5, 5}, {5, 5, 5}, 0},         // no time passed
      {{50, 90, 0}, {60, 80, 0}, 0},     // counters went backwards
  };
  for (const Case& c : cases) EXPECT_EQ(BusyPercent(c.before, c.after), c.percent);
}

TEST_F(Samplers, ProcessorCountersGiveCountPlusOneValuesTotalFirst) {
  LogCapture log;
  // Eleven processors bring in a two-digit index, so slots ordered by text, with 10 straight after
  // 1, would be noticed.
  api_.processors = 11;
  ProcessorCounters pc;
  pc.api = &api_;
  pc.processorCount = 11;
  api_.values[L"\\Processor(_Total)\\% Processor Time"] = 12;
  api_.values[L"\\Processor(10)\\% Processor Time"] = 99;
  // Each processor's value is its own number, so a value in the wrong slot shows. The doubled
  // percent sign yields a single one in the path.
  for (int k = 0; k < 10; ++k) api_.values[fmt::sprintf(L"\\Processor(%d)\\%% Processor Time", k)] = k;
  // The fake looks at values only when reading, so this counter is still added and opening
  // succeeds.
  api_.values.erase(L"\\Processor(4)\\% Processor Time");  // this read fails
  ASSERT_TRUE(OpenProcessorCounters(pc));
  // One query for each counter: the total and eleven processors.
  EXPECT_EQ(api_.opened, 12);
  EXPECT_EQ(api_.added[11], L"\\Processor(10)\\% Processor Time");  // slot 11
  EXPECT_THAT(log.Messages(), ElementsAre(L" processor source: performance counters"));

  CollectProcessorUsage(state_, pc);
  ASSERT_EQ(state_.cpuSamples.size(), 1u);
  // A failed read is 0, not the value some other counter left behind.
  EXPECT_THAT(state_.cpuSamples[0], ElementsAre(12, 0, 1, 2, 3, 0, 5, 6, 7, 8, 9, 99));

  config_->FPS = 30;
  // With the collection above this makes 41, of which the newest 30 stay at 30 FPS.
  for (int i = 0; i < 40; ++i) CollectProcessorUsage(state_, pc);
  EXPECT_EQ(state_.cpuSamples.size(), 30u);
  CloseProcessorCounters(pc);
  EXPECT_TRUE(api_.open.empty());
}

TEST_F(Samplers, KernelTimesFeedEverySlotWhenAPerProcessorCounterFails) {
  LogCapture log;
  ProcessorCounters pc;
  pc.api = &api_;
  pc.processorCount = 2;
  // If the total still came from its counter it would read 5. The 50 expected below shows that one
  // refused processor counter moves all slots, the total included, to kernel times.
  api_.values[L"\\Processor(_Total)\\% Processor Time"] = 5;  // a counter that adds but lies
  api_.failAdd = {L"\\Processor(1)\\% Processor Time"};
  // The times must be there before opening, because the fake refuses a read with fewer entries
  // than processors and the first collection measures from this starting point.
  api_.times = {{0, 0, 0}, {0, 0, 0}};
  ASSERT_TRUE(OpenProcessorCounters(pc));
  EXPECT_THAT(log.Messages(), ElementsAre(L" processor source: kernel times"));

  api_.times = {{100, 100, 0}, {0, 50, 50}};  // processor 0 idle, processor 1 busy
  CollectProcessorUsage(state_, pc);
  // Processor 0 was idle for 100 of 100 and processor 1 for none, so together 100 of 200 were
  // busy.
  EXPECT_THAT(state_.cpuSamples.back(), ElementsAre(50, 0, 100));
  api_.times = {{150, 200, 0}, {25, 100, 100}};  // since the previous collection
  CollectProcessorUsage(state_, pc);
  // Measured from the previous collection, not from opening: processor 0 has 100 elapsed and 50
  // idle, processor 1 has 100 elapsed and 25 idle. The total is 125 busy of 200, or 62.5, rounded
  // up to 63.
  EXPECT_THAT(state_.cpuSamples.back(), ElementsAre(63, 50, 75));
  api_.kernelTimesAvailable = false;  // a failed read: zeros, nothing borrowed
  CollectProcessorUsage(state_, pc);
  EXPECT_THAT(state_.cpuSamples.back(), ElementsAre(0, 0, 0));
}

TEST_F(Samplers, NoKernelTimesEitherLeavesFailedSlotsAtZero) {
  LogCapture log;
  ProcessorCounters pc;
  pc.api = &api_;
  pc.processorCount = 1;
  api_.values[L"\\Processor(_Total)\\% Processor Time"] = 20;
  api_.failAdd = {L"\\Processor(0)\\% Processor Time"};
  api_.kernelTimesAvailable = false;
  // Opening still succeeds with neither source complete: the total keeps its working counter and
  // only the refused slot reads 0.
  ASSERT_TRUE(OpenProcessorCounters(pc));
  CollectProcessorUsage(state_, pc);
  EXPECT_THAT(state_.cpuSamples.back(), ElementsAre(20, 0));
}

// --- drives ----------------------------------------------------------------

class DriveSamplers : public Samplers {
 protected:
  // This replaces the base version, so it has to call it or the global tick would not be reset.
  void SetUp() override {
    Samplers::SetUp();
    // A removable, C and D fixed, E optical, Z network; B absent.
    api_.drives = (1u << 0) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 25);
    api_.types[0] = kDriveRemovable;
    api_.types[2] = api_.types[3] = kDriveFixed;
    api_.types[4] = kDriveCdrom;
    api_.types[25] = kDriveRemote;
    dc_.api = &api_;
  }
  DriveCounters dc_;
};

TEST_F(DriveSamplers, OpenLogsLettersThenCountersInOrder) {
  LogCapture log;
  // The mask picks C and D by bit number, 2 and 3. The log has a line for each drive present,
  // skipped ones too, and none for the absent B.
  ASSERT_TRUE(OpenDriveCounters(dc_, (1u << 2) | (1u << 3)));
  EXPECT_THAT(log.Messages(),
              ElementsAre(L"Drive A skip (Removable)", L"Drive C prepared (Fixed)", L"Drive D prepared (Fixed)",
                          L"Drive E skip (CDROM)", L"Drive Z skip (Remote)",
                          L" add counter C [\\LogicalDisk(C:)\\Disk Read Bytes/sec]",
                          L" add counter C [\\LogicalDisk(C:)\\Disk Write Bytes/sec]",
                          L" add counter D [\\LogicalDisk(D:)\\Disk Read Bytes/sec]",
                          L" add counter D [\\LogicalDisk(D:)\\Disk Write Bytes/sec]"));
  // Counts drives, not counters: two drives stand for four queries.
  EXPECT_EQ(dc_.preparedCount, 2);
  EXPECT_EQ(DriveKindText(kDriveRamdisk), std::wstring(L"Unknown"));
  EXPECT_EQ(DriveKindText(kDriveNoRootDir), std::wstring(L"Unknown"));
  CloseDriveCounters(dc_);
  EXPECT_TRUE(api_.open.empty());
}

TEST_F(DriveSamplers, OpenFailureIsLoggedWithSlot) {
  LogCapture log;
  // The fake counts opens from 0, so C's two queries and D's read query succeed and the fourth
  // open fails. The slot number in the message also counts from 0.
  api_.failOpenAt = 3;  // D's write query
  EXPECT_FALSE(OpenDriveCounters(dc_, (1u << 2) | (1u << 3)));
  EXPECT_EQ(log.Messages().back(), L"DriveWriteクエリーをオープンできません。3");
}

TEST_F(DriveSamplers, CollectsEvery100msWith64BitRatesAndKeepsTen) {
  ASSERT_TRUE(OpenDriveCounters(dc_, (1u << 2) | (1u << 3)));
  // This is 3221225472, more than a signed 32-bit number can hold, so a read through ReadLong
  // would not give it back.
  api_.values[L"\\LogicalDisk(C:)\\Disk Read Bytes/sec"] = 3LL << 30;  // 3 GiB/s
  api_.values[L"\\LogicalDisk(C:)\\Disk Write Bytes/sec"] = 12345;
  api_.values[L"\\LogicalDisk(D:)\\Disk Write Bytes/sec"] = 777;  // D's read fails
  api_.tick = 5000;
  CollectDriveRates(state_, dc_);  // the first call collects at once
  ASSERT_EQ(state_.driveSamples.size(), 1u);
  const DriveSample& s = state_.driveSamples[0];
  EXPECT_THAT(s.letters, ElementsAre('C', 'D'));
  EXPECT_THAT(s.readRates, ElementsAre(3LL << 30, 0));  // failed read: 0, not C's value
  EXPECT_THAT(s.writeRates, ElementsAre(12345, 777));

  // Only 99 ms since the last sample, so nothing is added; at 5100 the difference is exactly 100
  // and that is enough.
  api_.tick = 5099;
  CollectDriveRates(state_, dc_);
  EXPECT_EQ(state_.driveSamples.size(), 1u);
  api_.tick = 5100;
  CollectDriveRates(state_, dc_);
  EXPECT_EQ(state_.driveSamples.size(), 2u);
  // These 20 collections come on top of the 2 above, and the history keeps the newest 10 of the
  // 22.
  for (int i = 0; i < 20; ++i) {
    api_.tick += 100;
    CollectDriveRates(state_, dc_);
  }
  EXPECT_EQ(state_.driveSamples.size(), 10u);
}

TEST_F(DriveSamplers, NoFixedDriveStillAppendsEmptySamples) {
  // With no drive selected, opening still counts as success, and collecting goes on adding samples
  // whose lists are empty.
  ASSERT_TRUE(OpenDriveCounters(dc_, 0));
  CollectDriveRates(state_, dc_);
  ASSERT_EQ(state_.driveSamples.size(), 1u);
  EXPECT_TRUE(state_.driveSamples[0].letters.empty());
  EXPECT_TRUE(state_.driveSamples[0].readRates.empty());
}

}  // namespace
