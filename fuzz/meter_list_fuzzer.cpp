// libFuzzer target: settings file text -> load -> reconcile -> save -> load.
// Whatever the file holds, the loaded list must be valid, and saving it and
// loading it again must give the same list and the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/app_config.h"
#include "config/meter_list.h"
#include "support/fake_drives.h"
#include "support/memory_store.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "meter list fuzzer: %s\n", what);
  std::abort();
}

bool IsValid(const MeterList& list, uint32_t fixedMask) {
  for (const auto& d : DefaultMeterList(fixedMask)) {
    bool found = false;
    for (const auto& m : list) found = found || m.id == d.id;
    if (!found) return false;
  }
  for (const auto& m : list) {
    const auto id = static_cast<int32_t>(m.id);
    const bool known = id == 100 || id == 101 || id == 200 || id == 300 || IsDriveMeterId(m.id);
    if (!known) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FakeDrives drives("CDE", "CD");  // E: present but removable
  MemoryStore store(std::string(reinterpret_cast<const char*>(data), size));

  AppConfig first;
  first.store = &store;
  first.drives = &drives;
  first.LoadSettings();
  if (first.fixedDriveMask != 0x0C) Fail("wrong fixed drives");
  if (!IsValid(first.MeterConfigs, first.fixedDriveMask)) Fail("invalid list after the first load");
  first.SaveSettings();
  const std::string saved = store.bytes;

  AppConfig second;
  second.store = &store;
  second.drives = &drives;
  second.LoadSettings();
  if (second.MeterConfigs != first.MeterConfigs) Fail("save then load changed the list");
  second.SaveSettings();
  if (store.bytes != saved) Fail("a second save changed the file");
  return 0;
}
