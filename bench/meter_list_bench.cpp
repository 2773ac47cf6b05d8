// The meter list's JSON both ways, and one whole save, which runs at every
// step of a drag.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "config/app_config.h"
#include "config/meter_json.h"
#include "config/meter_list.h"
#include "config/settings_store.h"
#include "diag/text.h"
#include "support/fake_drives.h"
#include "support/memory_store.h"

namespace {

MeterList ThirtyEntries() {
  MeterList list;
  const int ids[] = {100, 200, 101, 300};
  for (int i = 0; i < 30; ++i) {
    const int id = i < 4 ? ids[i] : 401 + (i - 4);
    list.push_back(MeterConfig{static_cast<MeterId>(id), i % 2, 0x0A0A0Au + static_cast<uint32_t>(i) * 0x010101u});
  }
  return list;
}

void BM_SerializeMeterList30(benchmark::State& state) {
  const MeterList list = ThirtyEntries();
  for (auto _ : state) benchmark::DoNotOptimize(SerializeMeterList(list));
}
BENCHMARK(BM_SerializeMeterList30);

void BM_DeserializeMeterList30(benchmark::State& state) {
  const std::wstring text = RestoreLineBreaks(SerializeMeterList(ThirtyEntries()));
  MeterList list;
  for (auto _ : state) {
    list.clear();
    DeserializeMeterList(text, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_DeserializeMeterList30);

// Saves of the default file (default list, C: fixed) into the given store.
void RunDefaultSaves(benchmark::State& state, SettingsStore& store) {
  FakeDrives drives("C", "C");
  AppConfig config;
  config.store = &store;
  config.drives = &drives;
  ReconcileMeterList(config);
  config.SaveSettings();
  for (auto _ : state) config.SaveSettings();
}

// One SaveSettings of the default file: read, update, write to a temporary
// file, flush it to disk and move it over the old one.
void BM_SaveSettingsDefaultFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / ("gaugelet-bench-" + std::to_string(getpid()) + ".ini");
  IniFileStore store(FromUtf8(path.string()));
  RunDefaultSaves(state, store);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveSettingsDefaultFile)->MeasureProcessCPUTime()->UseRealTime();

// The same save into memory: the program's own share of the cost.
void BM_SaveSettingsDefaultInMemory(benchmark::State& state) {
  MemoryStore store("", false);
  RunDefaultSaves(state, store);
}
BENCHMARK(BM_SaveSettingsDefaultInMemory);

}  // namespace
