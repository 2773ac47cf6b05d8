/*
 * Replaces the global table of system facts while an instance lives, so drawing code sees chosen
 * ticks, memory and time.
 */
#pragma once
// Puts fixed system facts in place of the platform's for one test.
#include "render/system_facts.h"

struct FakeFacts {
  static inline int32_t processors = 8;
  static inline uint32_t tick = 1000;
  static inline int64_t counter = 0;
  static inline int64_t counterStep = 0;  // added at every read
  static inline MemoryStatus memory{16ull << 30, 8ull << 30};

  // Static values outlive the instance, hence the reset. The lambdas read them at call time, so a
  // test can change one midway.
  FakeFacts() : saved_(gRenderFacts) {
    processors = 8;
    tick = 1000;
    counter = 0;
    counterStep = 0;
    memory = {16ull << 30, 8ull << 30};
    gRenderFacts.processorCount = [] { return processors; };
    gRenderFacts.tickCount = [] { return tick; };
    // Two successive reads differ by exactly counterStep.
    gRenderFacts.performanceCounter = [] { return counter += counterStep; };
    gRenderFacts.performanceFrequency = [] { return int64_t{1000000}; };
    gRenderFacts.memoryStatus = [] { return memory; };
    gRenderFacts.localTime = [] { return LocalTime{2019, 3, 4, 9, 5, 3, 7}; };
  }
  ~FakeFacts() { gRenderFacts = saved_; }

 private:
  RenderFacts saved_;
};
