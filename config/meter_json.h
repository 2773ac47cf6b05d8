#pragma once
// The meter list as JSON text: the value of "MeterConfigs" in the settings file.
#include <string>
#include <string_view>

#include "config/meter_config.h"

// The one-line value for "MeterConfigs": the pretty JSON text of `list` with
// every line break written as backslash + "n".
std::wstring SerializeMeterList(const MeterList& list);

// Fills `list` (emptied by the caller) from multi-line JSON text. On a format
// error throws cereal::Exception; `list` then holds what was read up to it.
void DeserializeMeterList(std::wstring_view text, MeterList& list);

// The INI value's line breaks: LF <-> backslash + "n".
std::wstring EscapeLineBreaks(std::wstring_view text);
std::wstring RestoreLineBreaks(std::wstring_view text);

// Nesting deeper than this is cut off before parsing: the JSON reader recurses
// once per level, and a hand-made value of a few thousand brackets would
// otherwise overflow the stack. The program's own text nests three levels.
constexpr int kMaxJsonNesting = 64;
