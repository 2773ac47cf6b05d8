#pragma once
// Process-wide values of the application shell that portable code may read.
#include <cstdint>
#include <string>
#include <string_view>

// The executable's folder, ending in a backslash.
std::wstring ExeDirectory();
// Drive and directory of a full path, the way _wsplitpath_s splits it:
// everything up to and including the last backslash (or slash).
std::wstring DirectoryOfPath(std::wstring_view path);

// "Gaugelet Version 1.4.0" from the title and the fixed file version's two
// double words; just the title and a blank when no version could be read.
std::wstring FormatVersionText(std::wstring_view title, bool haveVersion, uint32_t versionMS,
                               uint32_t versionLS);
std::wstring VersionText();
