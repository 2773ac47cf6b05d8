#pragma once
// The meter list inside the settings file: read and reconciled at load,
// written at every save.
#include <cstdint>

#include "config/app_config.h"

class IniDocument;

// The fixed drives that `probe` reports (bit 0 for A:); 0 without a probe.
uint32_t FixedDriveMask(DriveProbe* probe);

// CPU, Memory, Core, Network, then one entry per fixed drive in `fixedMask`
// from A to Z; all enabled with the default colour.
MeterList DefaultMeterList(uint32_t fixedMask);

// Brings config.MeterConfigs into line with the default list of this machine:
// adds the missing defaults at the end, drops retired and unknown ids, keeps
// every drive entry. Sets config.fixedDriveMask.
void ReconcileMeterList(AppConfig& config);

// Reads "MeterConfigs" from `doc` into config.MeterConfigs and reconciles it
// with the present fixed drives.
void LoadMeterList(AppConfig& config, const IniDocument& doc);
// Writes config.MeterConfigs as the "MeterConfigs" value into `doc`.
void SaveMeterList(AppConfig& config, IniDocument& doc);
