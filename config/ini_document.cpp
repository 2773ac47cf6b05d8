/*
 * Turns INI bytes into a list of lines and back, and edits single keys in that list. Parse picks
 * the encoding from the byte-order mark and converts UTF-16LE to UTF-8, so the search and edit
 * code works on 8-bit text alone; Serialize uses the remembered encoding to convert back. Get and
 * Set both find the section first and then the key inside it, as line indexes that hold only until
 * lines_ changes. Lines are classified anew on each lookup, so there is no index to keep in step.
 */
#include "config/ini_document.h"

#include "diag/text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Bytes other than ASCII letters must match exactly, which keeps the comparison independent of
// locale and code page.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // The last bracket closes the name, so "[a]b] x" gives "a]b". A missing one is tolerated:
  // "[Main" gives "Main".
  const size_t close = line.rfind(']');
  std::string_view name = (close == std::string_view::npos || close == 0) ? line.substr(1)
                                                                           : line.substr(1, close - 1);
  return Trim(name);
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && line.front() == ';';
}

// Key and value of a key line (a line with "="), or nothing.
bool SplitKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  // These tests come first so that "; a=b" and "[a=b]" do not count as keys. On success `key` and
  // `value` are views into `line` and last only as long as its text; "a=b=c" splits into "a" and
  // "b=c".
  if (IsComment(line) || SectionName(line)) return false;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

std::string Utf16LEToUtf8(std::string_view bytes) {
  std::wstring wide;
  std::u16string units;
  // An odd byte at the end is dropped. The unsigned casts below stop a byte such as 0xE9 from
  // sign-extending into the high half.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  // Re-pair surrogates through the wide helpers on either platform.
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired
      // surrogate skips this and passes through as it is.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    // A 16-bit wchar_t cannot hold a code point above 0xFFFF, so the pair is split again; a wider
    // one takes it whole below.
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0x10000) {
        wide += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
        wide += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        continue;
      }
    }
    wide += static_cast<wchar_t>(cp);
  }
  return ToUtf8(wide);
}

std::string Utf8ToUtf16LE(std::string_view utf8) {
  const std::wstring wide = FromUtf8(utf8);
  std::string out;
  auto put = [&out](char16_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (wchar_t w : wide) {
    const char32_t cp = static_cast<char32_t>(w);
    // True only where wchar_t is wider than 16 bits; otherwise the string already holds surrogate
    // units, which are written one by one.
    if (cp >= 0x10000) {
      put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      put(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// "key=value", as the private-profile functions write a key.
std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  line.append(key).append("=").append(value);
  return line;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  std::string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    doc.encoding_ = Encoding::Utf16LE;
    text = Utf16LEToUtf8(bytes.substr(2));
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    doc.encoding_ = Encoding::Utf8Bom;
    text = std::string(bytes.substr(3));
  } else {
    text = std::string(bytes);
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    doc.lines_.push_back(std::move(line));
    // When the text ends in a newline, `start` reaches the size and no empty last line is added,
    // so repeated loads and saves do not make the file grow.
    start = end + 1;
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string text;
  size_t total = 0;
  for (const auto& line : lines_) total += line.size() + 2;
  text.reserve(total);
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  switch (encoding_) {
    case Encoding::Utf16LE:
      return "\xFF\xFE" + Utf8ToUtf16LE(text);
    case Encoding::Utf8Bom:
      return "\xEF\xBB\xBF" + text;
    case Encoding::Plain:
      break;
  }
  return text;
}

std::optional<size_t> IniDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (name && EqualsNoCase(*name, section)) return i;
  }
  return std::nullopt;
}

// Stops at the next header, so a key of a later section is not taken for one of this section, even
// if that section repeats the name.
std::optional<size_t> IniDocument::FindKey(size_t sectionLine, std::string_view key) const {
  for (size_t i = sectionLine + 1; i < lines_.size(); ++i) {
    if (SectionName(lines_[i])) break;
    std::string_view k, v;
    if (SplitKeyLine(lines_[i], k, v) && EqualsNoCase(k, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const auto sec = FindSection(section);
  if (!sec) return std::nullopt;
  const auto at = FindKey(*sec, key);
  if (!at) return std::nullopt;
  std::string_view k, value;
  // The result needs no check, because FindKey returns only lines that SplitKeyLine accepts.
  SplitKeyLine(lines_[*at], k, value);
  // The size test keeps a lone quote from counting as a pair. Blanks inside the quotes survive,
  // because trimming came before this step.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // The caller's copy of a value ends at its first NUL, as a copied C string does.
  return std::string(value.substr(0, value.find('\0')));
}

// `value` must not contain a line break: it is stored as given, and the next Parse would split it
// into two lines. The meter list escapes its breaks before it comes here.
void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const auto sec = FindSection(section);
  if (!sec) {
    lines_.push_back(std::string("[").append(section).append("]"));
    lines_.push_back(KeyLine(key, value));
    return;
  }
  if (const auto at = FindKey(*sec, key)) {
    std::string_view k, v;
    SplitKeyLine(lines_[*at], k, v);
    // `k` points into the line being replaced; this works because KeyLine builds the new string
    // completely before the assignment.
    lines_[*at] = KeyLine(k, value);  // the key keeps its spelling
    return;
  }
  // A new key goes after the section's last key, before any blank lines that close it.
  size_t insertAt = *sec + 1;
  // For "[S]", "a=1", "", "[T]" the new key of S goes in at index 2, before the blank line.
  // Comment lines count as content, so the key lands after them too.
  for (size_t i = *sec + 1; i < lines_.size(); ++i) {
    if (SectionName(lines_[i])) break;
    if (!Trim(lines_[i]).empty()) insertAt = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), KeyLine(key, value));
}

int32_t ParseProfileInt(std::string_view value) {
  value = Trim(value);
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
    negative = value[i] == '-';
    ++i;
  }
  // Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967295" gives -1.
  // "12px" gives 12, and "-5" becomes 0 - 5 modulo 2^32, which converts to -5.
  uint32_t result = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    result = result * 10u + static_cast<uint32_t>(value[i] - '0');
  }
  if (negative) result = 0u - result;
  return static_cast<int32_t>(result);
}
