/*
 * Opens a read and a write query for each fixed drive present, then turns their byte rates into
 * samples on state.driveSamples. The query and counter arrays are indexed by letter and may have
 * gaps, while a sample is packed in letter order. The caller sets c.api first, then opens,
 * collects repeatedly and closes. The time of the last collection is a global, not part of
 * DriveCounters.
 */
#include "measure/drive_counters.h"

#include <string>

#include "diag/logger.h"
#include "measure/cycle_rules.h"
#include "measure/worker_state.h"

uint32_t lastDriveSampleTick = 0;

namespace {

void AddDriveCounter(MeasureApi& api, char letter, const wchar_t* format, QueryHandle query,
                     CounterHandle* counter) {
  const std::wstring path = fmt::sprintf(format, static_cast<wchar_t>(letter));
  api.AddCounter(query, path.c_str(), counter);
  // The counters are rates, which need two collections; this one supplies the starting point for
  // the first real read.
  api.CollectQuery(query);
  Logger::Print(L" add counter %c [%s]", static_cast<wchar_t>(letter), path);
}

// A fresh value per read: a failed read gives 0, never another counter's value.
int64_t ReadRate(MeasureApi& api, QueryHandle query, CounterHandle counter) {
  api.CollectQuery(query);
  int64_t value = 0;
  if (!api.ReadLarge(counter, &value)) value = 0;
  return value;
}

}  // namespace

const wchar_t* DriveKindText(int32_t driveType) {
  switch (driveType) {
    case kDriveFixed: return L"Fixed";
    case kDriveRemovable: return L"Removable";
    case kDriveRemote: return L"Remote";
    case kDriveCdrom: return L"CDROM";
    default: return L"Unknown";
  }
}

bool OpenDriveCounters(DriveCounters& c, uint32_t fixedMask) {
  MeasureApi& api = *c.api;
  // Cleared first, so that after a failed open CloseDriveCounters finds only queries that were
  // really opened. Queries still open from an earlier call must be closed beforehand, since their
  // handles are overwritten here.
  c.readQueries.fill(nullptr);
  c.writeQueries.fill(nullptr);
  c.readCounters.fill(nullptr);
  c.writeCounters.fill(nullptr);
  c.preparedCount = 0;
  const uint32_t present = api.LogicalDrives();
  for (int i = 0; i < 26; ++i) {
    const uint32_t bit = 1u << i;
    if (!(present & bit)) continue;
    const wchar_t letter = static_cast<wchar_t>(L'A' + i);
    // With a mask of 0x0C only C (bit 2) and D (bit 3) get queries; other existing letters are
    // just logged.
    if (!(fixedMask & bit)) {
      Logger::Print(L"Drive %c skip (%s)", letter, DriveKindText(api.DriveTypeOf(static_cast<char>('A' + i))));
      continue;
    }
    if (!api.OpenQuery(&c.readQueries[i])) {
      c.readQueries[i] = nullptr;
      Logger::Print(L"DriveReadクエリーをオープンできません。%d", i);
      return false;
    }
    if (!api.OpenQuery(&c.writeQueries[i])) {
      c.writeQueries[i] = nullptr;
      Logger::Print(L"DriveWriteクエリーをオープンできません。%d", i);
      return false;
    }
    Logger::Print(L"Drive %c prepared (%s)", letter, L"Fixed");
    ++c.preparedCount;
  }
  // Counters are added only after every query has opened, so a failed open leaves none added.
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('A' + i);
    if (c.readQueries[i])
      AddDriveCounter(api, letter, L"\\LogicalDisk(%c:)\\Disk Read Bytes/sec", c.readQueries[i], &c.readCounters[i]);
    if (c.writeQueries[i])
      AddDriveCounter(api, letter, L"\\LogicalDisk(%c:)\\Disk Write Bytes/sec", c.writeQueries[i],
                      &c.writeCounters[i]);
  }
  return true;
}

void CollectDriveRates(WorkerState& state, DriveCounters& c) {
  MeasureApi& api = *c.api;
  const uint32_t now = api.TickCount();
  // The unsigned difference survives a tick wrap: from 0xFFFFFFF0 to 20 is 36 ms, which is not yet
  // due.
  if (!DriveCollectionDue(now, lastDriveSampleTick)) return;
  // Taken before the reads, so the spacing runs from start to start and does not grow with slow
  // queries.
  lastDriveSampleTick = now;

  const size_t count = static_cast<size_t>(c.preparedCount);
  DriveSample sample;
  sample.letters.assign(count, 0);
  sample.readRates.assign(count, 0);
  sample.writeRates.assign(count, 0);
  size_t j = 0;
  // i walks the letters and j the packed entries: with C and E prepared, slots 2 and 4 fill
  // entries 0 and 1.
  for (int i = 0; i < 26 && j < count; ++i) {
    if (!c.readQueries[i]) continue;
    sample.readRates[j] = ReadRate(api, c.readQueries[i], c.readCounters[i]);
    sample.writeRates[j] = ReadRate(api, c.writeQueries[i], c.writeCounters[i]);
    sample.letters[j] = static_cast<char>('A' + i);
    ++j;
  }
  state.driveSamples.push_back(std::move(sample));
  TrimFront(state.driveSamples, static_cast<int64_t>(kMaxDriveSamples));
}

void CloseDriveCounters(DriveCounters& c) {
  for (int i = 0; i < 26; ++i) {
    // A write query is opened only after its read query, so an empty read slot means there is
    // nothing to close. The slots are nulled below, which makes a second call harmless.
    if (!c.readQueries[i]) continue;
    c.api->CloseQuery(c.readQueries[i]);
    if (c.writeQueries[i]) c.api->CloseQuery(c.writeQueries[i]);
    c.readQueries[i] = nullptr;
    c.writeQueries[i] = nullptr;
  }
}
