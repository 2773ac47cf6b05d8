#pragma once
// The meter list inside the settings file: read and reconciled at load,
// written at every save.
#include "config/app_config.h"

class IniDocument;

// Reads "MeterConfigs" from `doc` into config.MeterConfigs and reconciles it
// with the present fixed drives.
void LoadMeterList(AppConfig& config, const IniDocument& doc);
// Writes config.MeterConfigs as the "MeterConfigs" value into `doc`.
void SaveMeterList(AppConfig& config, IniDocument& doc);
