#pragma once
// Conversions between the program's wide text and UTF-8, for files and JSON.
// wchar_t is UTF-16 on Windows and UTF-32 elsewhere; both are handled.
#include <string>
#include <string_view>

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
// Widens 8-bit text whatever it holds: valid UTF-8 is decoded, any other byte
// becomes the code point of the same value (so nothing is ever dropped).
std::wstring WidenLossless(std::string_view text);
