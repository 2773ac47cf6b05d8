// The worker's cycle over a fake platform: order, timing, bounds, pause and stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "measure/cycle_rules.h"
#include "measure/worker.h"
#include "measure/worker_state.h"
#include "support/log_capture.h"
#include "support/scoped_config.h"
#include "tests/measure/fake_measure_api.h"

using ::testing::ElementsAre;

namespace {

// The period is 1000 / fps in whole milliseconds, so 30 FPS gives 33 and 60 FPS gives 16. Elapsed
// time is an unsigned 32-bit difference: 0x00000005 - 0xFFFFFFF0 is 21, which leaves 33 - 21 = 12.
// The remainder must be compared with the floor before subtracting, since 16 - 3600000 in unsigned
// arithmetic would be a sleep of weeks.
TEST(CycleRules, SleepIsRestOfPeriodWithFiveMillisecondFloor) {
  struct Case {
    int32_t fps;
    uint32_t start, now;
    uint32_t sleep;
  } cases[] = {
      {10, 500, 500, 100},                 // a whole period at 10 FPS
      {30, 500, 503, 30},                  // 33 ms period
      {60, 500, 500, 16},                  // 16 ms period
      {30, 500, 528, 5},                   // exactly at the floor
      {30, 500, 540, 5},                   // overran: 5 ms, not none
      {60, 0, 3600000, 5},                 // overran by an hour: no wrap into a huge sleep
      {30, 0xFFFFFFF0u, 0x00000005u, 12},  // tick wrapped: elapsed is 21 ms
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SleepLength(c.fps, c.start, c.now), c.sleep) << c.fps << " " << c.start << " " << c.now;
  }
}

// Takes start, end and ticks per second: (2500 - 1000) * 1000000 / 10000000 = 150. A frequency of
// 0 means it has not been read yet and must give 0 rather than divide.
TEST(CycleRules, CycleMicrosTruncatesAndKeepsAtMost29) {
  EXPECT_EQ(CycleMicros(1000, 2500, 10000000), 150);
  EXPECT_EQ(CycleMicros(0, 7, 3), 2333333);  // truncated
  EXPECT_EQ(CycleMicros(5, 9, 0), 0);        // no frequency yet

  std::vector<int32_t> times;
  for (int i = 1; i <= 29; ++i) AppendCycleTime(times, i);
  EXPECT_EQ(times.size(), 29u);
  AppendCycleTime(times, 30);  // the 30th removes the oldest
  ASSERT_EQ(times.size(), 29u);
  EXPECT_EQ(times.front(), 2);
  EXPECT_EQ(times.back(), 30);
}

// A collection is due once at least 100 ms have passed, the bound included. Across the wrap the
// unsigned difference still holds: 50 - 0xFFFFFFF0 is 50 + 16 = 66.
TEST(CycleRules, DriveSpacing) {
  EXPECT_FALSE(DriveCollectionDue(1099, 1000));
  EXPECT_TRUE(DriveCollectionDue(1100, 1000));
  EXPECT_FALSE(DriveCollectionDue(50, 0xFFFFFFF0u));  // 66 ms across the wrap
  EXPECT_TRUE(DriveCollectionDue(90, 0xFFFFFFF0u));   // 106 ms across the wrap
}

// One worker over the fake platform, with a settings record for FPS.
class WorkerCycle : public ::testing::Test {
 protected:
  // The pause flag and the last drive tick are globals that outlive a fixture, so they are reset
  // here, before a cycle can read what an earlier test left.
  void SetUp() override {
    current_ = this;
    moveSizeInProgress = false;
    lastDriveSampleTick = 0;
    api_.drives = 1u << 2;  // C:
    api_.types[2] = kDriveFixed;
    api_.interfaces = {{{6, false}, 1000, 2000}};
    // Total plus two processors. A CPU sample holds them in this order, total first, which the
    // expected 40, 30, 50 further down relies on.
    api_.values[L"\\Processor(_Total)\\% Processor Time"] = 40;
    api_.values[L"\\Processor(0)\\% Processor Time"] = 30;
    api_.values[L"\\Processor(1)\\% Processor Time"] = 50;
    state_.paint = &WorkerCycle::Paint;
    state_.hwnd = reinterpret_cast<void*>(0x1234);
  }
  // A test that stops while paused must not leave the global flag set for whichever test runs
  // next.
  void TearDown() override { moveSizeInProgress = false; }

  // Stands in for the window's painting. Advancing the fake clock makes painting cost time inside
  // the cycle, and the optional stop request arrives in the middle of a cycle, on the worker's own
  // thread.
  static void Paint(void* hwnd, WorkerState* state) {
    WorkerCycle& t = *current_;
    t.paints_.push_back(hwnd);
    // The sample lock is free while painting: another thread could take it.
    EXPECT_EQ(state, &t.state_);
    t.api_.Advance(t.paintMs_);
    if (t.stopWhilePainting_) state->RequestStop();
  }

  // Hands over a mask that is already decided, with bit 2 for drive C. Tests that need another
  // mask call StartWorker themselves.
  bool Start() { return StartWorker(state_, api_, counters_, 1u << 2); }

  // The paint callback is a plain function pointer with no room for the fixture, so it finds the
  // running one here. SetUp must set it before the first cycle.
  static WorkerCycle* current_;
  ScopedConfig config_;
  FakeMeasureApi api_;
  WorkerState state_;
  WorkerCounters counters_;
  std::vector<void*> paints_;
  uint32_t paintMs_ = 0;
  bool stopWhilePainting_ = false;
};
WorkerCycle* WorkerCycle::current_ = nullptr;

// With 7 ms spent painting, the rest of the period is 100 - 7 = 93, 33 - 7 = 26 and 16 - 7 = 9 ms.
TEST_F(WorkerCycle, SleepsRestOfPeriodAtEachRateAndFiveAfterOverrun) {
  ASSERT_TRUE(Start());
  paintMs_ = 7;
  for (int fps : {10, 30, 60}) {
    config_->FPS = fps;
    // The fake keeps adding to this list, so it is emptied to leave just the sleep of the coming
    // cycle.
    api_.sleeps.clear();
    RunCycle(state_, api_, counters_);
    ASSERT_EQ(api_.sleeps.size(), 1u);
    EXPECT_EQ(api_.sleeps[0], static_cast<uint32_t>(1000 / fps - 7)) << fps;
  }
  config_->FPS = 30;
  paintMs_ = 50;  // sampling and painting overran the 33 ms period
  api_.sleeps.clear();
  RunCycle(state_, api_, counters_);
  EXPECT_THAT(api_.sleeps, ElementsAre(5u));
}

TEST_F(WorkerCycle, OneCycleSamplesTimesAndPaintsOnce) {
  ASSERT_TRUE(Start());
  // RunCycle returns true as long as no stop was requested; the caller uses that to decide whether
  // to go on.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(RunCycle(state_, api_, counters_));
  EXPECT_EQ(api_.frequencyReads, 1);  // read by the first cycle only
  EXPECT_EQ(state_.counterFrequency, 1000000);
  EXPECT_EQ(state_.trafficSamples.size(), 3u);
  ASSERT_EQ(state_.cpuSamples.size(), 3u);
  EXPECT_THAT(state_.cpuSamples.back(), ElementsAre(40.0f, 30.0f, 50.0f));
  EXPECT_EQ(state_.cycleTimes.size(), 3u);
  EXPECT_EQ(paints_.size(), 3u);
  EXPECT_EQ(paints_[0], state_.hwnd);
}

// 45 cycles push out the 16 oldest durations.
TEST_F(WorkerCycle, CycleTimesNeverExceed29) {
  ASSERT_TRUE(Start());
  for (int i = 0; i < 45; ++i) RunCycle(state_, api_, counters_);
  EXPECT_EQ(state_.cycleTimes.size(), 29u);
}

// The traffic and CPU histories hold as many samples as the current FPS, about one second, so 70
// cycles leave 60. Drive samples are spaced by at least 100 ms: at 16 ms a cycle that fits one in
// seven cycles (112 ms), hence 10.
TEST_F(WorkerCycle, LoweringFpsTrimsHistoriesAtNextCycle) {
  ASSERT_TRUE(Start());
  config_->FPS = 60;
  for (int i = 0; i < 70; ++i) RunCycle(state_, api_, counters_);
  EXPECT_EQ(state_.trafficSamples.size(), 60u);
  EXPECT_EQ(state_.cpuSamples.size(), 60u);
  EXPECT_EQ(state_.driveSamples.size(), 10u);
  // Remembered before the rate drops. Were the history cut at its new end instead of its old one,
  // the last tick would not be later than this.
  const uint32_t newestTick = state_.trafficSamples.back().tick;
  config_->FPS = 10;
  RunCycle(state_, api_, counters_);
  EXPECT_EQ(state_.trafficSamples.size(), 10u);
  EXPECT_EQ(state_.cpuSamples.size(), 10u);
  EXPECT_GT(state_.trafficSamples.back().tick, newestTick);  // the newest are kept
}

// While the window is being moved the cycle neither samples nor paints nor records a duration, but
// it still sleeps 1000 / 30 = 33 ms, so the loop does not spin.
TEST_F(WorkerCycle, PausedWhileMovingThenFullCycleAgain) {
  ASSERT_TRUE(Start());
  config_->FPS = 30;
  moveSizeInProgress = true;
  RunCycle(state_, api_, counters_);
  EXPECT_TRUE(state_.trafficSamples.empty());
  EXPECT_TRUE(state_.cpuSamples.empty());
  EXPECT_TRUE(state_.cycleTimes.empty());
  EXPECT_TRUE(paints_.empty());
  EXPECT_THAT(api_.sleeps, ElementsAre(33u));  // a full period
  moveSizeInProgress = false;
  RunCycle(state_, api_, counters_);
  EXPECT_EQ(state_.trafficSamples.size(), 1u);
  EXPECT_EQ(paints_.size(), 1u);
}

// A stop does not cut a cycle short: painting and the sleep are completed, and the request shows
// up in the return value.
TEST_F(WorkerCycle, StopArrivingDuringCycleStillPaintsAndSleeps) {
  ASSERT_TRUE(Start());
  stopWhilePainting_ = true;
  EXPECT_FALSE(RunCycle(state_, api_, counters_));
  EXPECT_EQ(paints_.size(), 1u);
  EXPECT_EQ(api_.sleeps.size(), 1u);
}

TEST_F(WorkerCycle, WholeRunLogsAndClosesEveryQuery) {
  LogCapture log;
  // RunWorker loops until it is stopped, so without this request from the first paint the test
  // would not return.
  stopWhilePainting_ = true;
  EXPECT_EQ(RunWorker(state_, api_, 1u << 2), 0);
  EXPECT_THAT(log.Messages(),
              ElementsAre(L"Worker start", L" processors: 2", L" processor source: performance counters",
                          L"Drive C prepared (Fixed)", L" add counter C [\\LogicalDisk(C:)\\Disk Read Bytes/sec]",
                          L" add counter C [\\LogicalDisk(C:)\\Disk Write Bytes/sec]", L"Worker end"));
  EXPECT_EQ(api_.opened, 5);  // 3 processor queries + 2 drive queries
  // The worker's counters are local to the run, so the fake's set of open queries is the place to
  // see that they were closed.
  EXPECT_TRUE(api_.open.empty());
}

TEST_F(WorkerCycle, FailedOpenEndsWithoutSamplingOrWorkerEnd) {
  LogCapture log;
  api_.failOpenAt = 1;  // processor 0's query
  // Not needed for the expected path, which ends before a paint. It keeps the test from hanging if
  // the worker did start to cycle.
  stopWhilePainting_ = true;
  // The result is 0 here as well, so a failed start is visible in the log, by the missing end
  // line, and not in the return value.
  EXPECT_EQ(RunWorker(state_, api_, 1u << 2), 0);
  EXPECT_THAT(log.Messages(), ElementsAre(L"Worker start", L" processors: 2", L"CPUクエリーをオープンできません。1"));
  EXPECT_TRUE(paints_.empty());
  EXPECT_TRUE(api_.sleeps.empty());
}

TEST_F(WorkerCycle, UndecidedDriveMaskAsksDriveTypes) {
  LogCapture log;
  api_.drives = (1u << 2) | (1u << 3);
  api_.types[3] = kDriveCdrom;
  // With no mask given, the types reported by the platform decide: C is fixed and counts, D is a
  // CD-ROM and does not, which leaves one prepared drive.
  ASSERT_TRUE(StartWorker(state_, api_, counters_, std::nullopt));
  EXPECT_EQ(counters_.drives.preparedCount, 1);
}

TEST_F(WorkerCycle, DecidedDrivesAreTakenAsTheyAreEvenWhenNoneIsFixed) {
  LogCapture log;
  api_.drives = (1u << 2) | (1u << 3);
  // Zero is a decision and differs from nullopt: C is present and fixed, yet no drive is prepared.
  // Treating 0 as undecided would bring it back.
  ASSERT_TRUE(StartWorker(state_, api_, counters_, 0u));
  EXPECT_EQ(counters_.drives.preparedCount, 0);
}

}  // namespace
