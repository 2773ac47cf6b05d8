// The samplers against the real system: processor times and the interface table.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "measure/measure_api_win.h"
#include "measure/processor_counters.h"
#include "measure/traffic_sampler.h"
#include "measure/worker_state.h"
#include "support/scoped_config.h"

namespace {

class RealSamplers : public ::testing::Test {
 protected:
  ScopedConfig config_;
  WinMeasureApi api_;
  WorkerState state_;
};

TEST_F(RealSamplers, BusyThreadRaisesItsProcessorsSlot) {
  ProcessorCounters pc;
  pc.api = &api_;
  pc.processorCount = api_.ProcessorCount();
  ASSERT_TRUE(OpenProcessorCounters(pc));
  CollectProcessorUsage(state_, pc);
  ASSERT_EQ(state_.cpuSamples.back().size(), static_cast<size_t>(pc.processorCount) + 1);

  // Spin on the last processor for a while, then collect.
  const int target = pc.processorCount - 1;
  std::atomic<bool> stop{false};
  std::thread spinner([&] {
    SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR{1} << target);
    volatile uint64_t n = 0;
    while (!stop) n = n + 1;
  });
  Sleep(100);
  CollectProcessorUsage(state_, pc);  // start of the measured interval
  Sleep(600);
  CollectProcessorUsage(state_, pc);
  stop = true;
  spinner.join();

  const CpuSample& sample = state_.cpuSamples.back();
  ASSERT_EQ(sample.size(), static_cast<size_t>(pc.processorCount) + 1);
  for (float v : sample) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 100.0f);
    EXPECT_EQ(v, static_cast<float>(static_cast<int>(v)));  // whole percents
  }
  EXPECT_GE(sample[target + 1], 80.0f);
  if (pc.processorCount > 1) {
    float least = 100.0f;
    for (int k = 0; k < pc.processorCount; ++k)
      if (k != target) least = sample[k + 1] < least ? sample[k + 1] : least;
    EXPECT_GT(sample[target + 1], least + 30.0f) << "no processor was idler than the busy one";
  }
  CloseProcessorCounters(pc);
}

// Runs a shell command line on the host and returns its exit status. Wine
// starts Unix programs directly but cannot report their end, so the script
// leaves its status in a file that is polled.
int RunHost(const std::string& script) {
  static int runs = 0;
  const std::string status = "/tmp/gaugelet-h4-status-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++runs);
  const std::string full = "(" + script + ") >/dev/null 2>&1; echo $? >" + status + ".tmp; mv " + status +
                           ".tmp " + status;
  std::wstring command = L"/bin/sh -c \"";
  for (char c : full) command += static_cast<wchar_t>(c);
  command += L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return -1;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::wstring windowsPath = L"Z:";
  for (char c : status) windowsPath += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  for (int i = 0; i < 300; ++i) {
    if (FILE* f = _wfopen(windowsPath.c_str(), L"r")) {
      int code = -1;
      if (fscanf(f, "%d", &code) != 1) code = -1;
      fclose(f);
      DeleteFileW(windowsPath.c_str());
      return code;
    }
    Sleep(100);
  }
  return -1;
}

TrafficSample Sample(WorkerState& state, MeasureApi& api) {
  SampleTraffic(state, api);
  EXPECT_FALSE(state.trafficSamples.empty());
  return state.trafficSamples.empty() ? TrafficSample{} : state.trafficSamples.back();
}

// Traffic only through an interface of the test's own: a veth pair whose far
// end lives in a network namespace made for this test.
TEST_F(RealSamplers, ReceivedSumGrowsByTrafficThroughOwnInterface) {
  const std::string ns = "gaugelet-h4-" + std::to_string(GetCurrentProcessId());
  const std::string setup =
      "ip netns add " + ns + " && ip link add gl4a type veth peer name gl4b netns " + ns +
      " && ip addr add 10.213.44.1/30 dev gl4a && ip link set gl4a up"
      " && ip netns exec " + ns + " ip addr add 10.213.44.2/30 dev gl4b && ip netns exec " + ns +
      " ip link set gl4b up && sleep 1";
  const std::string teardown = "ip link del gl4a 2>/dev/null; ip netns del " + ns + " 2>/dev/null; true";
  RunHost(teardown);
  if (RunHost(setup) != 0) {
    RunHost(teardown);
    GTEST_SKIP() << "this machine does not allow creating a veth pair in a network namespace";
  }
  config_->FPS = 60;
  const TrafficSample before = Sample(state_, api_);
  // 200 datagrams of 1000 bytes from the namespace to this side.
  constexpr uint64_t kSent = 200 * 1000;
  const int sent = RunHost("ip netns exec " + ns +
                           " python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM);"
                           " [s.sendto(bytes(1000), (\\\"10.213.44.1\\\", 9)) for _ in range(200)]'");
  Sleep(300);
  const TrafficSample after = Sample(state_, api_);
  RunHost(teardown);
  ASSERT_EQ(sent, 0) << "the sender in the namespace failed";
  EXPECT_GE(after.inBytes - before.inBytes, kSent);
  EXPECT_GE(after.tick, before.tick);
}

}  // namespace
