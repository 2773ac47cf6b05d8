#pragma once
// The Windows side of the worker's platform: kernel clocks, PDH queries, the
// kernel's processor times and the IP Helper interface table.
#include <windows.h>

#include <vector>

#include "measure/measure_api.h"

struct _MIB_IF_TABLE2;

class WinMeasureApi : public MeasureApi {
 public:
  ~WinMeasureApi() override;
  uint32_t TickCount() override;
  int64_t PerformanceFrequency() override;
  int64_t PerformanceCounter() override;
  void SleepMillis(uint32_t ms) override;
  int32_t ProcessorCount() override;
  uint32_t LogicalDrives() override;
  int32_t DriveTypeOf(char letter) override;
  bool OpenQuery(QueryHandle* query) override;
  bool AddCounter(QueryHandle query, const wchar_t* path, CounterHandle* counter) override;
  void CollectQuery(QueryHandle query) override;
  bool ReadLong(CounterHandle counter, int32_t* value) override;
  bool ReadLarge(CounterHandle counter, int64_t* value) override;
  void CloseQuery(QueryHandle query) override;
  bool ReadProcessorTimes(CpuTimes* times, int32_t count) override;
  bool OpenInterfaceTable(size_t* rows) override;
  InterfaceRow Row(size_t index) override;
  void RefreshRow(size_t index, uint64_t* inOctets, uint64_t* outOctets) override;
  void CloseInterfaceTable() override;
  void PrintNoAdapters() override;

 private:
  _MIB_IF_TABLE2* table_ = nullptr;
  std::vector<unsigned char> processorTimes_;  // kept between reads: no allocation per cycle
};

// The worker thread's procedure; its argument is the WorkerState. Returns 0.
DWORD WINAPI WorkerMain(LPVOID state);
