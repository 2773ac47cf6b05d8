#pragma once
// An INI file held as its lines, read the way the Windows private-profile
// functions read it and written back with every other line kept in place.
//
// Sections and keys match without regard to (ASCII) case; the first matching
// section and, inside it, the first matching key win. A value is the text
// after the first "=", blanks around it trimmed and one pair of surrounding
// quotes removed, up to its first NUL character. Lines are kept as raw bytes,
// so text in any code page survives a rewrite; lines are written back with
// CRLF ends.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  IniDocument() = default;
  // Takes the file's bytes: UTF-8 (with or without a byte-order mark), an
  // ANSI code page, or UTF-16LE with its byte-order mark.
  static IniDocument Parse(std::string_view bytes);
  // The bytes to store: in the encoding the file came in.
  std::string Serialize() const;

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::optional<size_t> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(size_t sectionLine, std::string_view key) const;

  std::vector<std::string> lines_;
  enum class Encoding { Plain, Utf8Bom, Utf16LE } encoding_ = Encoding::Plain;
};

// GetPrivateProfileIntW's reading of a value: optional sign, decimal digits,
// stop at the first other character (no digits gives 0), wrapped to 32 bits.
int32_t ParseProfileInt(std::string_view value);
