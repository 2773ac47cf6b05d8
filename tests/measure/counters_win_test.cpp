// The counter adapter against the system's counter service.
#include <windows.h>

#include <gtest/gtest.h>

#include "measure/drive_counters.h"
#include "measure/measure_api_win.h"
#include "measure/worker_state.h"

namespace {

TEST(CounterAdapter, EnglishTotalPathAddsAndReadsAPercent) {
  WinMeasureApi api;
  QueryHandle query = nullptr;
  ASSERT_TRUE(api.OpenQuery(&query));
  CounterHandle counter = nullptr;
  ASSERT_TRUE(api.AddCounter(query, L"\\Processor(_Total)\\% Processor Time", &counter));
  api.CollectQuery(query);
  // A processor percentage is worked out between two collections, so the first only sets the
  // starting point and the pause gives the second an interval to measure.
  Sleep(50);
  api.CollectQuery(query);
  // Starting outside 0 to 100 makes a value that was never written fail the range check.
  int32_t value = -1;
  ASSERT_TRUE(api.ReadLong(counter, &value));
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 100);
  api.CloseQuery(query);
}

// Where a drive counter cannot be added or read, its rate is 0: never a
// value that another read left behind.
TEST(CounterAdapter, UnreadableDriveCountersGiveZeroRates) {
  WinMeasureApi api;
  QueryHandle query = nullptr;
  ASSERT_TRUE(api.OpenQuery(&query));
  CounterHandle counter = nullptr;
  const bool added = api.AddCounter(query, L"\\LogicalDisk(C:)\\Disk Read Bytes/sec", &counter);
  api.CloseQuery(query);
  // The zero rates below are expected only where the counter cannot be added, so a system that can
  // add it skips the rest.
  if (added) GTEST_SKIP() << "this system can read drive counters";

  DriveCounters drives;
  drives.api = &api;
  ASSERT_TRUE(OpenDriveCounters(drives, 1u << 2));
  WorkerState state;
  // Moving the last sample back by 1000 ms puts it well past the 100 ms between samples, so the
  // call below collects at once.
  lastDriveSampleTick = GetTickCount() - 1000;
  CollectDriveRates(state, drives);
  ASSERT_EQ(state.driveSamples.size(), 1u);
  EXPECT_EQ(state.driveSamples[0].letters, std::vector<char>{'C'});
  EXPECT_EQ(state.driveSamples[0].readRates, std::vector<int64_t>{0});
  EXPECT_EQ(state.driveSamples[0].writeRates, std::vector<int64_t>{0});
  CloseDriveCounters(drives);
}

}  // namespace
