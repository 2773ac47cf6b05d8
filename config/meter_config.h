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
  DrivesDeprecated = 400,  // retired: removed from the list at start
  DriveA = 401, DriveB, DriveC, DriveD, DriveE, DriveF, DriveG, DriveH, DriveI,
  DriveJ, DriveK, DriveL, DriveM, DriveN, DriveO, DriveP, DriveQ, DriveR,
  DriveS, DriveT, DriveU, DriveV, DriveW, DriveX, DriveY, DriveZ,
};
static_assert(static_cast<int32_t>(MeterId::DriveZ) == 426);

constexpr uint32_t kDefaultMeterColor = 0x0A0A0A;

// The drive id of `letter` ('A' to 'Z'), and the letter of a drive id.
constexpr MeterId DriveMeterId(char letter) { return static_cast<MeterId>(401 + (letter - 'A')); }
constexpr bool IsDriveMeterId(MeterId id) {
  return static_cast<int32_t>(id) >= 401 && static_cast<int32_t>(id) <= 426;
}
constexpr char DriveLetter(MeterId id) { return static_cast<char>('A' + (static_cast<int32_t>(id) - 401)); }

struct MeterConfig {
  // The three fields are stored in this order; a new entry (one the JSON
  // reader makes before it fills it) holds id 0, enable 0 and the default colour.
  MeterId id = static_cast<MeterId>(0);
  int32_t enable = 0;
  uint32_t backgroundColor = kDefaultMeterColor;

  // The display name of `id`; "Unknown" for an id outside the catalogue.
  const wchar_t* GetName() const;
  // Names "id", "enable" and "backgroundColor" in the JSON text (defined with
  // the JSON code, the only place that instantiates it).
  template <class Archive>
  void serialize(Archive& archive);

  bool operator==(const MeterConfig&) const = default;
};

using MeterList = std::vector<MeterConfig>;
