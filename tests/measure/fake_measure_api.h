/*
 * Answers the MeasureApi calls from plain fields, so that samplers can run on chosen times,
 * counter values and network rows. A test fills the fields, calls a sampler and then looks at what
 * the calls left in others, such as the open handles or the refreshed rows. A counter read goes
 * from handle to path and from path to value, so a value can be changed between two collections
 * without reopening the query. Nothing here is locked.
 */
#pragma once
// A platform for the worker with a clock of its own: sleeping advances it,
// and every call is recorded.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "measure/measure_api.h"

// The row is handed out by Row, while the two byte counts reach the caller only through
// RefreshRow.
struct FakeInterface {
  InterfaceRow row;
  uint64_t in = 0;
  uint64_t out = 0;
};

class FakeMeasureApi : public MeasureApi {
 public:
  // Clock: milliseconds and a microsecond performance counter that follow them.
  uint32_t tick = 1000;
  int64_t counter = 0;
  int frequencyReads = 0;
  std::vector<uint32_t> sleeps;
  // Keeps both clocks in step: 16 ms adds 16000 to the counter, which matches the frequency of
  // 1000000. A test that assigns tick directly leaves the counter where it was.
  void Advance(uint32_t ms) {
    tick += ms;
    counter += static_cast<int64_t>(ms) * 1000;
  }

  int32_t processors = 2;
  uint32_t drives = 0;
  int32_t types[26] = {};

  // Queries: handles are 1, 2, 3...; paths whose add fails; values by path.
  int failOpenAt = -1;  // the n-th OpenQuery (from 0) fails
  int opened = 0;
  std::set<uintptr_t> open;
  std::vector<std::wstring> added;
  std::set<std::wstring> failAdd;
  std::map<std::wstring, int64_t> values;  // missing: the read fails
  std::map<uintptr_t, std::wstring> pathOf;

  bool kernelTimesAvailable = true;
  std::vector<CpuTimes> times;

  bool tableReadable = true;
  std::vector<FakeInterface> interfaces;
  std::vector<size_t> refreshed;
  bool tableOpen = false;
  int noAdapters = 0;

  uint32_t TickCount() override { return tick; }
  int64_t PerformanceFrequency() override {
    ++frequencyReads;
    return 1000000;
  }
  int64_t PerformanceCounter() override { return counter; }
  void SleepMillis(uint32_t ms) override {
    sleeps.push_back(ms);
    Advance(ms);
  }
  int32_t ProcessorCount() override { return processors; }
  uint32_t LogicalDrives() override { return drives; }
  int32_t DriveTypeOf(char letter) override { return types[letter - 'A']; }

  bool OpenQuery(QueryHandle* query) override {
    // A failed open does not raise the count, so every later open fails too. With 3, handles 1, 2
    // and 3 are given out and then no more; -1 never matches.
    if (opened == failOpenAt) return false;
    const uintptr_t h = static_cast<uintptr_t>(++opened);
    open.insert(h);
    *query = reinterpret_cast<QueryHandle>(h);
    return true;
  }
  bool AddCounter(QueryHandle query, const wchar_t* path, CounterHandle* c) override {
    // Recorded before the failure check, so refused paths are in the list as well.
    added.emplace_back(path);
    if (failAdd.count(path)) return false;
    const uintptr_t h = reinterpret_cast<uintptr_t>(query);
    pathOf[h] = path;
    *c = reinterpret_cast<CounterHandle>(h);  // one counter per query
    return true;
  }
  void CollectQuery(QueryHandle) override {}
  bool Read(CounterHandle c, int64_t* v) {
    auto p = pathOf.find(reinterpret_cast<uintptr_t>(c));
    // On failure the output is left untouched, so a caller that ignores the result keeps whatever
    // its variable held.
    if (!c || p == pathOf.end()) return false;
    auto it = values.find(p->second);
    if (it == values.end()) return false;
    *v = it->second;
    return true;
  }
  bool ReadLong(CounterHandle c, int32_t* value) override {
    int64_t v = 0;
    if (!Read(c, &v)) return false;
    *value = static_cast<int32_t>(v);
    return true;
  }
  bool ReadLarge(CounterHandle c, int64_t* value) override { return Read(c, value); }
  // The path stays in pathOf; only the set of open handles shrinks, which is what tests for
  // unclosed queries look at.
  void CloseQuery(QueryHandle query) override { open.erase(reinterpret_cast<uintptr_t>(query)); }

  bool ReadProcessorTimes(CpuTimes* out, int32_t count) override {
    // Too few entries fail the whole read instead of filling part of the output.
    if (!kernelTimesAvailable || static_cast<int32_t>(times.size()) < count) return false;
    for (int32_t i = 0; i < count; ++i) out[i] = times[i];
    return true;
  }

  bool OpenInterfaceTable(size_t* rows) override {
    if (!tableReadable) return false;
    tableOpen = true;
    *rows = interfaces.size();
    return true;
  }
  InterfaceRow Row(size_t i) override { return interfaces[i].row; }
  void RefreshRow(size_t i, uint64_t* in, uint64_t* out) override {
    refreshed.push_back(i);
    *in = interfaces[i].in;
    *out = interfaces[i].out;
  }
  void CloseInterfaceTable() override { tableOpen = false; }
  void PrintNoAdapters() override { ++noAdapters; }
};
