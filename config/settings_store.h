#pragma once
// Where the settings file's bytes come from and go to. The program's store is
// a file that is replaced whole and atomically; tests use one in memory.
#include <string>

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The file's bytes; false (and no bytes) when it is absent or unreadable.
  virtual bool Read(std::string& bytes) = 0;
  // Replaces the whole file in one step; on failure the old file stays as it was.
  virtual bool Replace(const std::string& bytes) = 0;
};

// The file at `path`: written to a temporary file beside it, flushed to disk,
// then moved over the old one.
class IniFileStore : public SettingsStore {
 public:
  explicit IniFileStore(std::wstring path) : path_(std::move(path)) {}
  bool Read(std::string& bytes) override;
  bool Replace(const std::string& bytes) override;
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};
