#include "config/meter_list.h"

#include "config/ini_document.h"

// The JSON form of the list and its reconciliation come with the meter list itself.
void LoadMeterList(AppConfig&, const IniDocument&) {}
void SaveMeterList(AppConfig&, IniDocument&) {}

const wchar_t* MeterConfig::GetName() const { return L"Unknown"; }
