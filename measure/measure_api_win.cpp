/*
 * Implements the worker's platform interface on Win32, PDH, the IP Helper and the native system
 * call, and holds the thread procedure that runs the worker on it. Most calls pass straight
 * through; failures of queries, reads and table opens come back as false. Two things persist
 * between calls: the interface table, whose rows may be used only between its open and close, and
 * a buffer reused for processor times.
 */
#include "measure/measure_api_win.h"

#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>
#include <pdh.h>
#include <pdhmsg.h>
#include <winternl.h>

#include <cstdio>

#include "config/app_config.h"
#include "measure/worker.h"
#include "measure/worker_state.h"

namespace {

// The kernel's per-processor record (SystemProcessorPerformanceInformation).
struct ProcessorPerformance {
  // Order and sizes must match what the kernel writes: five 8-byte values, a 4-byte one and 4
  // bytes of padding, 48 bytes per record.
  LARGE_INTEGER IdleTime;
  LARGE_INTEGER KernelTime;
  LARGE_INTEGER UserTime;
  LARGE_INTEGER Reserved1[2];
  ULONG Reserved2;
};
constexpr int kSystemProcessorPerformanceInformation = 8;

// A formatted read that PDH calls valid; false for a missing counter too.
bool ReadFormatted(CounterHandle counter, DWORD format, PDH_FMT_COUNTERVALUE* value) {
  // A counter that could not be added is null, as AddCounter stores it, and is refused without
  // asking PDH.
  if (!counter || PdhGetFormattedCounterValue(counter, format, nullptr, value) != ERROR_SUCCESS) return false;
  // The call can succeed while the value itself is marked bad, so the status is checked as well.
  return value->CStatus == PDH_CSTATUS_VALID_DATA || value->CStatus == PDH_CSTATUS_NEW_DATA;
}

}  // namespace

// Frees a table still open when the worker ends.
WinMeasureApi::~WinMeasureApi() { CloseInterfaceTable(); }

uint32_t WinMeasureApi::TickCount() { return GetTickCount(); }

int64_t WinMeasureApi::PerformanceFrequency() {
  LARGE_INTEGER f{};
  QueryPerformanceFrequency(&f);
  return f.QuadPart;
}

int64_t WinMeasureApi::PerformanceCounter() {
  LARGE_INTEGER c{};
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

void WinMeasureApi::SleepMillis(uint32_t ms) { Sleep(ms); }

int32_t WinMeasureApi::ProcessorCount() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return static_cast<int32_t>(info.dwNumberOfProcessors);
}

uint32_t WinMeasureApi::LogicalDrives() { return GetLogicalDrives(); }

int32_t WinMeasureApi::DriveTypeOf(char letter) {
  // The query wants a root path with its trailing backslash, such as "C:\".
  const char root[] = {letter, ':', '\\', '\0'};
  return static_cast<int32_t>(GetDriveTypeA(root));
}

bool WinMeasureApi::OpenQuery(QueryHandle* query) {
  PDH_HQUERY q = nullptr;
  // A null source selects live data. The caller's handle is written only on success.
  if (PdhOpenQueryW(nullptr, 0, &q) != ERROR_SUCCESS) return false;
  *query = q;
  return true;
}

// English paths, so that the adds work whatever the display language.
bool WinMeasureApi::AddCounter(QueryHandle query, const wchar_t* path, CounterHandle* counter) {
  PDH_HCOUNTER c = nullptr;
  const bool ok = PdhAddEnglishCounterW(query, path, 0, &c) == ERROR_SUCCESS;
  *counter = ok ? c : nullptr;
  return ok;
}

void WinMeasureApi::CollectQuery(QueryHandle query) {
  if (query) PdhCollectQueryData(query);
}

bool WinMeasureApi::ReadLong(CounterHandle counter, int32_t* value) {
  PDH_FMT_COUNTERVALUE v{};
  if (!ReadFormatted(counter, PDH_FMT_LONG, &v)) return false;
  *value = static_cast<int32_t>(v.longValue);
  return true;
}

bool WinMeasureApi::ReadLarge(CounterHandle counter, int64_t* value) {
  PDH_FMT_COUNTERVALUE v{};
  if (!ReadFormatted(counter, PDH_FMT_LARGE, &v)) return false;
  *value = v.largeValue;
  return true;
}

void WinMeasureApi::CloseQuery(QueryHandle query) { PdhCloseQuery(query); }

bool WinMeasureApi::ReadProcessorTimes(CpuTimes* times, int32_t count) {
  if (count <= 0) return false;
  const size_t bytes = sizeof(ProcessorPerformance) * static_cast<size_t>(count);
  // The buffer only grows, so it may be larger than this request; the call below is therefore
  // given bytes and not the buffer's size.
  if (processorTimes_.size() < bytes) processorTimes_.resize(bytes);
  ULONG returned = 0;
  const NTSTATUS status =
      NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(kSystemProcessorPerformanceInformation),
                               processorTimes_.data(), static_cast<ULONG>(bytes), &returned);
  // A negative status is an error. A short reply is refused too, since the last records would then
  // hold old or zero data: 8 processors need 384 bytes.
  if (status < 0 || returned < bytes) return false;
  const auto* records = reinterpret_cast<const ProcessorPerformance*>(processorTimes_.data());
  for (int32_t i = 0; i < count; ++i) {
    times[i].idle = static_cast<uint64_t>(records[i].IdleTime.QuadPart);
    times[i].kernel = static_cast<uint64_t>(records[i].KernelTime.QuadPart);
    times[i].user = static_cast<uint64_t>(records[i].UserTime.QuadPart);
  }
  return true;
}

bool WinMeasureApi::OpenInterfaceTable(size_t* rows) {
  // Releases a table left open by an earlier call, which would leak once table_ is overwritten.
  CloseInterfaceTable();
  PMIB_IF_TABLE2 table = nullptr;
  if (GetIfTable2(&table) != NO_ERROR || !table) return false;
  table_ = table;
  *rows = table->NumEntries;
  return true;
}

InterfaceRow WinMeasureApi::Row(size_t index) {
  // The index must be below the row count given by OpenInterfaceTable, and the table must still be
  // open; neither is checked here.
  const MIB_IF_ROW2& row = table_->Table[index];
  return InterfaceRow{static_cast<uint32_t>(row.Type), row.InterfaceAndOperStatusFlags.FilterInterface != 0};
}

void WinMeasureApi::RefreshRow(size_t index, uint64_t* inOctets, uint64_t* outOctets) {
  // A reference, not a copy: the refresh finds the interface by the identifiers already in the row
  // and overwrites the row in place.
  MIB_IF_ROW2& row = table_->Table[index];
  GetIfEntry2(&row);  // a failed refresh leaves the counters as they stand
  *inOctets = row.InOctets;
  *outOctets = row.OutOctets;
}

void WinMeasureApi::CloseInterfaceTable() {
  if (table_) FreeMibTable(table_);
  // Cleared so that closing again, as the destructor and the next open do, frees nothing twice.
  table_ = nullptr;
}

void WinMeasureApi::PrintNoAdapters() {
  std::fputs("no adapters", stdout);
  // Without a line end the text could otherwise stay in the stream's buffer.
  std::fflush(stdout);
}

DWORD WINAPI WorkerMain(LPVOID parameter) {
  auto* state = static_cast<WorkerState*>(parameter);
  // Lives on this thread's stack for the whole run, so no pointer to it may be kept after
  // RunWorker returns.
  WinMeasureApi api;
  // A missing settings record is passed as an empty optional, distinct from a mask of 0, which
  // names no drives. The mask is read once, at thread start.
  const std::optional<uint32_t> fixedDrives =
      gAppConfig ? std::optional<uint32_t>(gAppConfig->fixedDriveMask) : std::nullopt;
  return static_cast<DWORD>(RunWorker(*state, api, fixedDrives));
}
