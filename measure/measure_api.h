#pragma once
// What the worker and its samplers need of the platform: clocks and sleep,
// the processor count, drives, performance-counter queries, the kernel's
// per-processor times and the interface table. The Windows adapter calls the
// system; tests hand in a fake with a clock of their own.
#include <cstddef>
#include <cstdint>

using QueryHandle = void*;
using CounterHandle = void*;

// Cumulative per-processor times in 100 ns units; kernel time includes idle
// time, as the kernel reports it.
struct CpuTimes {
  uint64_t idle = 0;
  uint64_t kernel = 0;
  uint64_t user = 0;
};

// The two facts of an interface-table row that decide whether it counts.
struct InterfaceRow {
  uint32_t type = 0;    // IANA interface type
  bool filter = false;  // a filter layered on another interface
};

// Drive types as the drive-type query reports them.
enum DriveType : int32_t {
  kDriveUnknown = 0,
  kDriveNoRootDir = 1,
  kDriveRemovable = 2,
  kDriveFixed = 3,
  kDriveRemote = 4,
  kDriveCdrom = 5,
  kDriveRamdisk = 6,
};

struct MeasureApi {
  virtual ~MeasureApi() = default;

  // Clocks and sleeping.
  virtual uint32_t TickCount() = 0;  // milliseconds, wraps after 49.7 days
  virtual int64_t PerformanceFrequency() = 0;
  virtual int64_t PerformanceCounter() = 0;
  virtual void SleepMillis(uint32_t ms) = 0;

  // Machine facts.
  virtual int32_t ProcessorCount() = 0;
  virtual uint32_t LogicalDrives() = 0;        // bit i for letter 'A' + i
  virtual int32_t DriveTypeOf(char letter) = 0;  // of the root "X:\"

  // Counter queries; each counter lives in a query of its own.
  virtual bool OpenQuery(QueryHandle* query) = 0;
  // The path is English whatever the system's display language.
  virtual bool AddCounter(QueryHandle query, const wchar_t* path, CounterHandle* counter) = 0;
  virtual void CollectQuery(QueryHandle query) = 0;
  // A formatted read; false when the counter has no valid value.
  virtual bool ReadLong(CounterHandle counter, int32_t* value) = 0;
  virtual bool ReadLarge(CounterHandle counter, int64_t* value) = 0;
  virtual void CloseQuery(QueryHandle query) = 0;

  // The kernel's times of `count` processors; false when unavailable.
  virtual bool ReadProcessorTimes(CpuTimes* times, int32_t count) = 0;

  // One read of the interface table: on success `rows` is its row count and
  // the table stays open until CloseInterfaceTable.
  virtual bool OpenInterfaceTable(size_t* rows) = 0;
  virtual InterfaceRow Row(size_t index) = 0;
  // Refreshes the row from the system and gives its byte totals.
  virtual void RefreshRow(size_t index, uint64_t* inOctets, uint64_t* outOctets) = 0;
  virtual void CloseInterfaceTable() = 0;
  // "no adapters" on standard output, without a line end.
  virtual void PrintNoAdapters() = 0;
};
