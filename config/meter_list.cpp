#include "config/meter_list.h"

#include <cereal/details/helpers.hpp>

#include "config/ini_document.h"
#include "config/meter_json.h"
#include "diag/logger.h"
#include "diag/text.h"

namespace {

constexpr const char* kMeterConfigsKey = "MeterConfigs";

MeterConfig DefaultEntry(MeterId id) { return MeterConfig{id, 1, kDefaultMeterColor}; }

bool Contains(const MeterList& list, MeterId id) {
  for (const auto& entry : list) {
    if (entry.id == id) return true;
  }
  return false;
}

}  // namespace

uint32_t FixedDriveMask(DriveProbe* probe) {
  if (!probe) return 0;
  const uint32_t present = probe->LogicalDrives();
  uint32_t fixed = 0;
  for (int bit = 0; bit < 26; ++bit) {
    if ((present & (1u << bit)) && probe->IsFixed(static_cast<char>('A' + bit))) fixed |= 1u << bit;
  }
  return fixed;
}

MeterList DefaultMeterList(uint32_t fixedMask) {
  MeterList list = {DefaultEntry(MeterId::CPU), DefaultEntry(MeterId::Memory), DefaultEntry(MeterId::Core),
                    DefaultEntry(MeterId::Network)};
  for (int bit = 0; bit < 26; ++bit) {
    if (fixedMask & (1u << bit)) list.push_back(DefaultEntry(DriveMeterId(static_cast<char>('A' + bit))));
  }
  return list;
}

void ReconcileMeterList(AppConfig& config) {
  config.fixedDriveMask = FixedDriveMask(config.drives);
  const MeterList defaults = DefaultMeterList(config.fixedDriveMask);
  for (const auto& entry : defaults) {
    if (IsDriveMeterId(entry.id)) Logger::Print(L"Drive: %d(%s)", static_cast<int32_t>(entry.id), entry.GetName());
  }

  // Which defaults the stored list lacks, decided before anything is added.
  MeterList& list = config.MeterConfigs;
  std::vector<bool> stored(defaults.size());
  for (size_t i = 0; i < defaults.size(); ++i) stored[i] = Contains(list, defaults[i].id);
  for (size_t i = 0; i < defaults.size(); ++i) {
    if (stored[i]) continue;
    Logger::Print(L"見つからないので追加: %d(%s)", static_cast<int32_t>(defaults[i].id), defaults[i].GetName());
    list.push_back(defaults[i]);
  }

  // One pass that keeps entries in place: a removed entry never makes the
  // walk skip its neighbour, and a long list of junk costs linear time.
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const MeterConfig entry = list[i];
    if (!Contains(defaults, entry.id)) {
      if (IsDriveMeterId(entry.id)) {
        Logger::Print(L"ドライブなので残しておく: %d(%s)", static_cast<int32_t>(entry.id), entry.GetName());
      } else {
        Logger::Print(L"余分なものなので削除する: %d(%s)", static_cast<int32_t>(entry.id), entry.GetName());
        continue;
      }
    }
    list[kept++] = entry;
  }
  list.resize(kept);
}

void LoadMeterList(AppConfig& config, const IniDocument& doc) {
  // The whole stored value, however long: a list of nine or more meters is
  // longer than the 1023 characters a fixed buffer would hold.
  const auto value = doc.Get(ToUtf8(config.IniSection), kMeterConfigsKey);
  const std::wstring text = value ? RestoreLineBreaks(FromUtf8(*value)) : std::wstring();
  if (!text.empty()) {
    config.MeterConfigs.clear();
    Logger::Print(L"MeterConfigs -> %s", text);
    try {
      DeserializeMeterList(text, config.MeterConfigs);
    } catch (const cereal::Exception& e) {
      // cereal's message is 8-bit text; widen it whatever bytes it holds.
      Logger::Print(L"json load error: %s", WidenLossless(e.what()));
    }
  }
  ReconcileMeterList(config);
}

void SaveMeterList(AppConfig& config, IniDocument& doc) {
  doc.Set(ToUtf8(config.IniSection), kMeterConfigsKey, ToUtf8(SerializeMeterList(config.MeterConfigs)));
}
