#pragma once
// A recursive lock for portable code: a critical section on Windows, a
// recursive mutex elsewhere. The holder may take it again.
#ifndef _WIN32
#include <mutex>
#endif

class RecursiveLock {
 public:
  RecursiveLock();
  ~RecursiveLock();
  RecursiveLock(const RecursiveLock&) = delete;
  RecursiveLock& operator=(const RecursiveLock&) = delete;
  void lock();
  void unlock();

 private:
#ifdef _WIN32
  alignas(8) unsigned char section_[40];  // a CRITICAL_SECTION
#else
  std::recursive_mutex mutex_;
#endif
};
