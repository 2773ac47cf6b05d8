/*
 * Answers the renderer's questions about the system through a table of replaceable function
 * pointers, with Linux versions for builds without Win32.
 */
#include "render/system_facts.h"

#ifndef _WIN32
#include <sys/sysinfo.h>
#include <unistd.h>

#include <chrono>

// The native build has no Windows; these stand in so the portable code runs.
int32_t PlatformProcessorCount() { return static_cast<int32_t>(sysconf(_SC_NPROCESSORS_ONLN)); }
uint32_t PlatformTickCount() {
  using namespace std::chrono;
  // Cut to 32 bits, it wraps after about 49.7 days.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
int64_t PlatformPerformanceCounter() {
  using namespace std::chrono;
  return static_cast<int64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}
// Must match the nanoseconds counted by PlatformPerformanceCounter.
int64_t PlatformPerformanceFrequency() { return 1000000000; }
MemoryStatus PlatformMemoryStatus() {
  struct sysinfo info {};
  sysinfo(&info);
  // The kernel reports memory in blocks of mem_unit bytes; widening first keeps the product in 64
  // bits.
  return MemoryStatus{uint64_t{info.totalram} * info.mem_unit, uint64_t{info.freeram} * info.mem_unit};
}
#endif

constinit RenderFacts gRenderFacts{PlatformProcessorCount,     PlatformTickCount,    PlatformPerformanceCounter,
                                   PlatformPerformanceFrequency, PlatformMemoryStatus, CurrentLocalTime};
