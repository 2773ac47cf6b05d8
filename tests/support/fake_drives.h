#pragma once
// A machine's drives as the tests and the fuzzer want them, named by letter.
#include <cstdint>

#include "config/app_config.h"

// The mask (bit 0 for A:) of the given letters, e.g. "CD".
inline uint32_t Letters(const char* letters) {
  uint32_t mask = 0;
  for (const char* p = letters; *p; ++p) mask |= 1u << (*p - 'A');
  return mask;
}

// A machine with the given present drives, of which `fixed` are fixed.
struct FakeDrives : DriveProbe {
  FakeDrives(const char* present, const char* fixed) : present(Letters(present)), fixed(Letters(fixed)) {}
  uint32_t LogicalDrives() override { return present; }
  bool IsFixed(char letter) override { return (fixed >> (letter - 'A')) & 1; }
  uint32_t present, fixed;
};
