/*
 * Moves the settings record between memory and one section of an INI document. Loading parses the
 * store's bytes once, overwrites the fields using their present values as defaults, then hands the
 * same document to the meter list code. Saving reads the store again, changes its own keys in that
 * fresh copy and replaces the file once at the end. Without a store, loading works on an empty
 * document and saving writes nothing.
 */
#include "config/app_config.h"

#include <fmt/format.h>

#include "config/ini_document.h"
#include "config/meter_list.h"
#include "config/settings_store.h"
#include "diag/logger.h"
#include "diag/text.h"

AppConfig* gAppConfig = nullptr;

namespace {

// Text that does not start with a number, such as "abc", reads as 0 and not as `def`. No range is
// checked here, so callers must limit the result themselves.
int32_t ReadInt(const IniDocument& doc, const std::string& section, const wchar_t* key, int32_t def) {
  const auto value = doc.Get(section, ToUtf8(key));
  // An absent or empty value reads as the default, like GetPrivateProfileIntW.
  const int32_t read = (value && !value->empty()) ? ParseProfileInt(*value) : def;
  Logger::Print(L"READ %s = %d", key, read);
  return read;
}

void PutInt(IniDocument& doc, const std::string& section, std::wstring_view key, int32_t value) {
  doc.Set(section, ToUtf8(key), fmt::format("{}", value));
}

// The file as it is now, so other sections, keys and comments survive a save.
IniDocument ReadDocument(SettingsStore* store) {
  std::string bytes;
  // With an absent file `bytes` stays empty and parses to a document without lines; the first Set
  // then creates the section.
  if (store) store->Read(bytes);
  return IniDocument::Parse(bytes);
}

void ReplaceDocument(SettingsStore* store, const IniDocument& doc) {
  if (store) store->Replace(doc.Serialize());
}

int32_t Clamp(int32_t value, int32_t min, int32_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace

void AppConfig::LoadSettings() {
  Logger::Print(L"ini file load: start");
  const IniDocument doc = ReadDocument(store);
  const std::string section = ToUtf8(IniSection);

  WindowWidth = ReadInt(doc, section, L"WindowWidth", WindowWidth);
  WindowHeight = ReadInt(doc, section, L"WindowHeight", WindowHeight);
  // Only a lower limit applies: 150 becomes 200, while 5000 stays.
  if (WindowWidth < 200) WindowWidth = 200;
  if (WindowHeight < 200) WindowHeight = 200;
  PosX = ReadInt(doc, section, L"PosX", PosX);
  PosY = ReadInt(doc, section, L"PosY", PosY);
  ConfigDlgPosX = ReadInt(doc, section, L"ConfigDlgPosX", ConfigDlgPosX);
  ConfigDlgPosY = ReadInt(doc, section, L"ConfigDlgPosY", ConfigDlgPosY);
  // Clamped before the assignment, so a stored 500 arrives as 60 and another thread cannot see the
  // raw number.
  FPS = Clamp(ReadInt(doc, section, L"FPS", FPS), FPSMin, FPSMax);
  TrafficMax = ReadInt(doc, section, L"TrafficMax", TrafficMax);
  // Any nonzero number means true; a stored 5 is written back as 1 by the next save.
  DebugMode = ReadInt(doc, section, L"DebugMode", DebugMode) != 0;
  CloseByESC = ReadInt(doc, section, L"CloseByESC", CloseByESC) != 0;
  AlwaysOnTop = ReadInt(doc, section, L"AlwaysOnTop", AlwaysOnTop) != 0;
  FitToDesktop = ReadInt(doc, section, L"FitToDesktop", FitToDesktop) != 0;
  DrawBorder = ReadInt(doc, section, L"DrawBorder", DrawBorder) != 0;
  ColumnCount = Clamp(ReadInt(doc, section, L"ColumnCount", ColumnCount), ColumnCountMin, ColumnCountMax);

  // The meter list: its JSON text, then reconciliation with this machine's drives.
  LoadMeterList(*this, doc);

  Logger::Print(L"ini file load: done");
}

// Changes the file only. The matching field keeps its value, and a later SaveSettings writes that
// field over this key.
void AppConfig::WriteInt(std::wstring_view key, int32_t value) {
  IniDocument doc = ReadDocument(store);
  PutInt(doc, ToUtf8(IniSection), key, value);
  ReplaceDocument(store, doc);
}

void AppConfig::SaveSettings() {
  IniDocument doc = ReadDocument(store);
  const std::string section = ToUtf8(IniSection);

  PutInt(doc, section, L"WindowWidth", WindowWidth);
  PutInt(doc, section, L"WindowHeight", WindowHeight);
  PutInt(doc, section, L"PosX", PosX);
  PutInt(doc, section, L"PosY", PosY);
  PutInt(doc, section, L"ConfigDlgPosX", ConfigDlgPosX);
  PutInt(doc, section, L"ConfigDlgPosY", ConfigDlgPosY);
  // The clamped value goes back into the record too, so memory and file agree after a save.
  FPS = Clamp(FPS, FPSMin, FPSMax);
  PutInt(doc, section, L"FPS", FPS);
  PutInt(doc, section, L"TrafficMax", TrafficMax);
  PutInt(doc, section, L"DebugMode", DebugMode ? 1 : 0);
  PutInt(doc, section, L"CloseByESC", CloseByESC ? 1 : 0);
  PutInt(doc, section, L"AlwaysOnTop", AlwaysOnTop ? 1 : 0);
  PutInt(doc, section, L"FitToDesktop", FitToDesktop ? 1 : 0);
  PutInt(doc, section, L"DrawBorder", DrawBorder ? 1 : 0);
  ColumnCount = Clamp(ColumnCount, ColumnCountMin, ColumnCountMax);
  PutInt(doc, section, L"ColumnCount", ColumnCount);

  SaveMeterList(*this, doc);

  // Replacing last, once the meter list is also in `doc`, puts all the changes into the file
  // together.
  ReplaceDocument(store, doc);
}
