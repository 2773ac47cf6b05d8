#pragma once
// A settings record of its own that is the process-wide one for a scope: the
// previous record comes back however the scope ends (an ASSERT's early return too).
#include "config/app_config.h"

class ScopedConfig {
 public:
  ScopedConfig() : saved_(gAppConfig) { gAppConfig = &config_; }
  ~ScopedConfig() { gAppConfig = saved_; }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

  AppConfig& operator*() { return config_; }
  AppConfig* operator->() { return &config_; }

 private:
  AppConfig config_;
  AppConfig* saved_;
};
