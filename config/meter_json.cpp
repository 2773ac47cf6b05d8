#include "config/meter_json.h"

#include <cereal/archives/json.hpp>
#include <cereal/types/common.hpp>
#include <cereal/types/vector.hpp>
#include <sstream>

#include "diag/text.h"

template <class Archive>
void MeterConfig::serialize(Archive& archive) {
  archive(cereal::make_nvp("id", id), cereal::make_nvp("enable", enable),
          cereal::make_nvp("backgroundColor", backgroundColor));
}

namespace {

// The text up to the first bracket that would open a level deeper than
// kMaxJsonNesting. What is left is a cut-off document, which the reader
// refuses the way it refuses any other cut-off text.
std::string_view WithinNestingLimit(std::string_view json) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return json.substr(0, i);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return json;
}

}  // namespace

std::wstring SerializeMeterList(const MeterList& list) {
  std::ostringstream stream;
  {
    cereal::JSONOutputArchive archive(stream);
    archive(cereal::make_nvp("meters", list));
  }  // the archive writes the closing brace when it ends
  return EscapeLineBreaks(FromUtf8(stream.str()));
}

void DeserializeMeterList(std::wstring_view text, MeterList& list) {
  const std::string json = ToUtf8(text);
  std::istringstream stream(std::string(WithinNestingLimit(json)));
  cereal::JSONInputArchive archive(stream);
  archive(cereal::make_nvp("meters", list));
}

std::wstring EscapeLineBreaks(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 8);
  for (const wchar_t c : text) {
    if (c == L'\n') out += L"\\n";
    else out += c;
  }
  return out;
}

std::wstring RestoreLineBreaks(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
      out += L'\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
