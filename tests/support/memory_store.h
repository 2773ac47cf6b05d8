#pragma once
// A settings file held in memory, with a switch that makes the next replace fail.
#include <string>

#include "config/settings_store.h"

class MemoryStore : public SettingsStore {
 public:
  explicit MemoryStore(std::string bytes = {}, bool exists = true) : bytes(std::move(bytes)), exists(exists) {}
  bool Read(std::string& out) override {
    out = exists ? bytes : std::string();
    return exists;
  }
  bool Replace(const std::string& in) override {
    ++replaces;
    if (failReplace) return false;
    bytes = in;
    exists = true;
    return true;
  }
  std::string bytes;
  bool exists = true;
  bool failReplace = false;
  int replaces = 0;
};
