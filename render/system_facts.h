#pragma once
// The system facts the renderer asks for. The defaults ask the platform;
// tests put their own functions in place.
#include <cstdint>

#include "diag/logger.h"

struct MemoryStatus {
  uint64_t totalPhys = 0;
  uint64_t availPhys = 0;
};

struct RenderFacts {
  int32_t (*processorCount)();  // logical processors (GetSystemInfo)
  uint32_t (*tickCount)();      // milliseconds, wraps
  int64_t (*performanceCounter)();
  int64_t (*performanceFrequency)();
  MemoryStatus (*memoryStatus)();  // GlobalMemoryStatusEx
  LocalTime (*localTime)();
};

// The platform's answers (system_facts_win.cpp on Windows).
int32_t PlatformProcessorCount();
uint32_t PlatformTickCount();
int64_t PlatformPerformanceCounter();
int64_t PlatformPerformanceFrequency();
MemoryStatus PlatformMemoryStatus();

// What the renderer uses; starts with the platform's answers. Constant
// initialised, so static objects may use it while they are constructed.
extern RenderFacts gRenderFacts;
