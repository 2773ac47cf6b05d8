#include <windows.h>

#include "diag/lock.h"

static_assert(sizeof(CRITICAL_SECTION) <= 40, "the lock's storage must hold a CRITICAL_SECTION");

namespace {
CRITICAL_SECTION* Section(unsigned char* storage) { return reinterpret_cast<CRITICAL_SECTION*>(storage); }
}  // namespace

// A failure to initialise is ignored, as it cannot happen on supported systems.
RecursiveLock::RecursiveLock() { InitializeCriticalSectionEx(Section(section_), 0, 0); }
RecursiveLock::~RecursiveLock() { DeleteCriticalSection(Section(section_)); }
void RecursiveLock::lock() { EnterCriticalSection(Section(section_)); }
void RecursiveLock::unlock() { LeaveCriticalSection(Section(section_)); }
