// The renderer's system facts from Win32.
#include <windows.h>

#include "render/system_facts.h"

int32_t PlatformProcessorCount() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return static_cast<int32_t>(info.dwNumberOfProcessors);
}

uint32_t PlatformTickCount() { return static_cast<uint32_t>(GetTickCount()); }

// Raw counter ticks mean nothing alone; dividing a difference by PlatformPerformanceFrequency
// gives seconds.
int64_t PlatformPerformanceCounter() {
  LARGE_INTEGER value{};
  QueryPerformanceCounter(&value);
  return static_cast<int64_t>(value.QuadPart);
}

int64_t PlatformPerformanceFrequency() {
  LARGE_INTEGER value{};
  QueryPerformanceFrequency(&value);
  return static_cast<int64_t>(value.QuadPart);
}

MemoryStatus PlatformMemoryStatus() {
  MEMORYSTATUSEX status{};
  // Must be set before the call, which fails on a wrong length. The zeroed struct then yields a
  // total of 0, which the memory gauge handles.
  status.dwLength = sizeof status;  // 64
  GlobalMemoryStatusEx(&status);
  return MemoryStatus{status.ullTotalPhys, status.ullAvailPhys};
}
