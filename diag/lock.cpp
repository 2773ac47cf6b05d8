/*
 * Forwards to std::recursive_mutex; each lock() needs its own unlock() on the same thread.
 */
#ifndef _WIN32
#include "diag/lock.h"

RecursiveLock::RecursiveLock() = default;
RecursiveLock::~RecursiveLock() = default;
void RecursiveLock::lock() { mutex_.lock(); }
void RecursiveLock::unlock() { mutex_.unlock(); }
#endif
