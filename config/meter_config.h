#pragma once
// One entry of the ordered meter list: which meter, whether it is shown, and
// the background colour of its box (0x00RRGGBB).
#include <cstdint>
#include <vector>

enum class MeterId : int32_t {
  CPU = 100,
  Core = 101,
  Memory = 200,
  Network = 300,
  DrivesDeprecated = 400,
  DriveA = 401,
  DriveZ = 426,
};

constexpr uint32_t kDefaultMeterColor = 0x0A0A0A;

struct MeterConfig {
  MeterId id = static_cast<MeterId>(0);
  int32_t enable = 0;
  uint32_t backgroundColor = kDefaultMeterColor;

  const wchar_t* GetName() const;
  bool operator==(const MeterConfig&) const = default;
};

using MeterList = std::vector<MeterConfig>;
