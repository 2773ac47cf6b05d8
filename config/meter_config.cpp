/*
 * Maps a meter id to fixed display text; the returned pointer stays valid for the whole run and
 * must not be freed.
 */
#include "config/meter_config.h"

const wchar_t* MeterConfig::GetName() const {
  static const wchar_t* const kDriveNames[26] = {
      L"Drive(A)", L"Drive(B)", L"Drive(C)", L"Drive(D)", L"Drive(E)", L"Drive(F)", L"Drive(G)",
      L"Drive(H)", L"Drive(I)", L"Drive(J)", L"Drive(K)", L"Drive(L)", L"Drive(M)", L"Drive(N)",
      L"Drive(O)", L"Drive(P)", L"Drive(Q)", L"Drive(R)", L"Drive(S)", L"Drive(T)", L"Drive(U)",
      L"Drive(V)", L"Drive(W)", L"Drive(X)", L"Drive(Y)", L"Drive(Z)",
  };
  switch (id) {
    case MeterId::CPU: return L"CPU";
    case MeterId::Core: return L"Core";
    case MeterId::Memory: return L"Memory";
    case MeterId::Network: return L"Network";
    case MeterId::DrivesDeprecated: return L"Drives(Deprecated)";
    default: break;
  }
  // The range test keeps the index within 0 to 25: DriveC is 403, so it takes entry 2, "Drive(C)".
  if (IsDriveMeterId(id)) return kDriveNames[static_cast<int32_t>(id) - 401];
  return L"Unknown";
}
