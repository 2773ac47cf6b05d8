/*
 * Pins the text form of the meter list in both directions. Writing gives pretty-printed JSON whose
 * line breaks are escaped, so that it fits on one ini line; before reading, RestoreLineBreaks has
 * to turn the escapes back into real breaks. The reader is lenient about key order and unknown
 * members but strict about number types, and it reports problems as cereal exceptions. A failure
 * leaves the elements read so far in the list, and the tests check that remainder as closely as
 * the message.
 */
#include <gtest/gtest.h>

#include <cereal/details/helpers.hpp>
#include <string>

#include "config/meter_json.h"
#include "diag/text.h"
#include "support/meters.h"

namespace {

// Loads `json`; returns cereal's message, or "" when the text loaded.
std::string Load(const std::string& json, MeterList& list) {
  // Clearing first keeps the result of an earlier call out of the checks. After an exception the
  // list is left as the reader left it, so callers can inspect what was filled in.
  list.clear();
  try {
    DeserializeMeterList(FromUtf8(json), list);
  } catch (const cereal::Exception& e) {
    return e.what();
  }
  return "";
}

// Builds one array element with real line breaks and the writer's indentation, but without the
// separating comma, so it suits comparison with restored text rather than with the escaped form.
std::string Entry(int id, int enable, uint32_t color) {
  return "        {\n            \"id\": " + std::to_string(id) + ",\n            \"enable\": " +
         std::to_string(enable) + ",\n            \"backgroundColor\": " + std::to_string(color) + "\n        }";
}

}  // namespace

// The writer puts a backslash and the letter n where the JSON has a line break. In these C++
// literals that pair is spelled with two backslashes, while the restored form further down uses
// real breaks.
TEST(MeterJson, WritesThePrettyFormWithEscapedLineBreaks) {
  const std::wstring line = SerializeMeterList({M(100), M(200), M(101), M(300), M(403)});
  const std::wstring expected =
      L"{\\n    \"meters\": [\\n        {\\n            \"id\": 100,\\n            \"enable\": 1,\\n            "
      L"\"backgroundColor\": 657930\\n        },\\n        {\\n            \"id\": 200,\\n            \"enable\": "
      L"1,\\n            \"backgroundColor\": 657930\\n        },\\n        {\\n            \"id\": 101,\\n      "
      L"      \"enable\": 1,\\n            \"backgroundColor\": 657930\\n        },\\n        {\\n            "
      L"\"id\": 300,\\n            \"enable\": 1,\\n            \"backgroundColor\": 657930\\n        },\\n      "
      L"  {\\n            \"id\": 403,\\n            \"enable\": 1,\\n            \"backgroundColor\": 657930\\n "
      L"       }\\n    ]\\n}";
  EXPECT_EQ(line, expected);
  // Five entries of 112 characters and the fixed 27 give 560 + 27 = 587.
  EXPECT_EQ(line.size(), 587u);

  EXPECT_EQ(RestoreLineBreaks(SerializeMeterList({M(100)})),
            L"{\n    \"meters\": [\n        {\n            \"id\": 100,\n            \"enable\": 1,\n"
            L"            \"backgroundColor\": 657930\n        }\n    ]\n}");
  // An empty array stays on one line, with no break between its brackets.
  EXPECT_EQ(SerializeMeterList({}), L"{\\n    \"meters\": []\\n}");
  // Negative and extreme numbers are plain decimal.
  EXPECT_EQ(RestoreLineBreaks(SerializeMeterList({M(-2147483647 - 1, -5, 4294967295u)})),
            FromUtf8("{\n    \"meters\": [\n" + Entry(-2147483647 - 1, -5, 4294967295u) + "\n    ]\n}"));
}

TEST(MeterJson, ValueLengthGrowsByEntryAndDigits) {
  // 27 + 102 per entry + the digits of its three numbers (10 for M(100): 112 each).
  for (size_t n : {1u, 8u, 9u, 30u}) {
    const MeterList list(n, M(100));
    // The formula holds from one entry upwards. The empty list takes 22 characters; with entries,
    // the closing bracket gains an escaped break and four spaces (6), and the last entry lacks the
    // comma counted in its 102, so 22 + 6 - 1 = 27.
    EXPECT_EQ(SerializeMeterList(list).size(), 27 + 112 * n) << n;
  }
  EXPECT_EQ(SerializeMeterList(MeterList(8, M(100))).size(), 923u);
  EXPECT_EQ(SerializeMeterList(MeterList(9, M(100))).size(), 1035u);
}

// Each prefix of the pool is written and read back, from the empty list to one that holds id 100
// twice. Colours above 2147483647 are included because they survive only if the field is handled
// as unsigned.
TEST(MeterJson, ListsRoundTripUnchanged) {
  const MeterList pool = {M(100),          M(200, 0),         M(101, 1, 0x0000FF), M(300, 0, 0xFFFFFF),
                          M(403, 1, 0),    M(426, 5, 0x123456), M(401, 0, 0xFF000000u), M(100, 1, 4294967295u)};
  for (size_t n = 0; n <= pool.size(); ++n) {
    const MeterList list(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(n));
    MeterList back;
    // The breaks must be restored first: a backslash outside a string isn't valid JSON, so the
    // escaped text would fail to parse.
    EXPECT_EQ(Load(ToUtf8(RestoreLineBreaks(SerializeMeterList(list))), back), "") << n;
    EXPECT_EQ(back, list) << n;
  }
}

// Members are found by name, so their order is free and extra ones are skipped, even when they
// hold NaN or Infinity. Enable isn't reduced to 0 or 1: a 5 stays 5. Whitespace after the closing
// brace is accepted.
TEST(MeterJson, AcceptsHandWrittenForms) {
  struct Case {
    const char* json;
    MeterList expected;
  };
  const Case cases[] = {
      {R"({"meters":[{"id":100,"enable":1,"backgroundColor":657930},{"id":200,"enable":0,"backgroundColor":1}]})",
       {M(100), M(200, 0, 1)}},
      {R"({"meters":[{"backgroundColor":255,"id":101,"enable":1,"name":"x"}]})", {M(101, 1, 255)}},
      {R"({"version":3,"meters":[{"id":300,"enable":5,"backgroundColor":4294967295}],"more":[NaN,Infinity]})",
       {M(300, 5, 4294967295u)}},
      {R"({"meters":[{"id":-2147483648,"enable":2147483647,"backgroundColor":0}]})",
       {M(-2147483647 - 1, 2147483647, 0)}},
      {"{\"meters\": []}  \n\t ", {}},
      {R"({"meters":[{"id":100,"id":200,"enable":1,"backgroundColor":2}]})", {M(100, 1, 2)}},  // first wins
  };
  for (const auto& c : cases) {
    MeterList list;
    EXPECT_EQ(Load(c.json, list), "") << c.json;
    EXPECT_EQ(list, c.expected) << c.json;
  }
}

// Text that doesn't parse gives the same IsObject() message as a root of the wrong type, so the
// message alone doesn't tell them apart. A wrong number type names the flag that was missing: a
// float, a string or a value out of range isn't converted.
TEST(MeterJson, FailuresGiveTheReadersMessageAndThePartialList) {
  const std::string isObject = "rapidjson internal assertion failure: IsObject()";
  const std::string isArray = "rapidjson internal assertion failure: IsArray()";
  const std::string kInt = "rapidjson internal assertion failure: data_.f.flags & kIntFlag";
  const std::string kUint = "rapidjson internal assertion failure: data_.f.flags & kUintFlag";
  auto missing = [](const char* name) { return "JSON Parsing failed - provided NVP (" + std::string(name) + ") not found"; };
  const MeterConfig fresh{};  // id 0, enable 0, default colour
  const std::string ok = R"({"id":100,"enable":1,"backgroundColor":7})";

  struct Case {
    std::string json;
    std::string message;
    // The list at the moment the exception leaves the reader. The array's size is applied before
    // its elements are read, and each element takes id, enable and colour in that order. So a good
    // entry, a 7 and another good entry leave the first filled and two untouched defaults, and an
    // entry whose enable is a boolean keeps its id but not its colour.
    MeterList after;
  };
  const Case cases[] = {
      {"not json", isObject, {}},
      {"", isObject, {}},
      {R"({"meters": [})", isObject, {}},
      {R"({"meters": [{"id": 100, "enable": 1, "backgr)", isObject, {}},  // cut off
      {R"({"meters": []} x)", isObject, {}},
      {R"({"meters": [],})", isObject, {}},                 // trailing comma
      {"{\"meters\": [] /* note */}", isObject, {}},         // comment
      {R"([{"meters": []}])", missing("meters"), {}},
      {"[]", missing("meters"), {}},
      {"{}", missing("meters"), {}},
      {R"({"Meters": []})", missing("meters"), {}},          // names are case-sensitive
      {R"({"meters": {}})", isArray, {}},
      {R"({"meters": {"id": 100}})", isArray, {}},
      {R"({"meters": 5})", isObject, {}},
      {R"({"meters": "x"})", isObject, {}},
      {R"({"meters": true})", isObject, {}},
      {R"({"meters": null})", isObject, {}},
      {"5", isObject, {}},
      {"{\"meters\": [" + ok + ", 7, " + ok + "]}", isObject, {M(100, 1, 7), fresh, fresh}},
      {"{\"meters\": [null]}", isObject, {fresh}},
      {"{\"meters\": [{}]}", missing("id"), {fresh}},
      {"{\"meters\": [" + ok + R"(, {"id": 200, "enable": 1}, {}]})", missing("backgroundColor"),
       {M(100, 1, 7), MeterConfig{MeterId::Memory, 1, kMeterGrey}, fresh}},
      {R"({"meters": [{"id": 100, "backgroundColor": 3}]})", missing("enable"),
       {MeterConfig{MeterId::CPU, 0, kMeterGrey}}},
      {"{\"meters\": [" + ok + R"(, {"id": 200, "enable": true, "backgroundColor": 1}]})", kInt,
       {M(100, 1, 7), MeterConfig{MeterId::Memory, 0, kMeterGrey}}},
      {R"({"meters": [{"id": 2147483648, "enable": 1, "backgroundColor": 1}]})", kInt, {fresh}},
      {R"({"meters": [{"id": -2147483649, "enable": 1, "backgroundColor": 1}]})", kInt, {fresh}},
      {R"({"meters": [{"id": 100.0, "enable": 1, "backgroundColor": 1}]})", kInt, {fresh}},
      {R"({"meters": [{"id": 1e2, "enable": 1, "backgroundColor": 1}]})", kInt, {fresh}},
      {R"({"meters": [{"id": "100", "enable": 1, "backgroundColor": 1}]})", kInt, {fresh}},
      {R"({"meters": [{"id": NaN, "enable": 1, "backgroundColor": 1}]})", kInt, {fresh}},
      {R"({"meters": [{"id": 100, "enable": -Infinity, "backgroundColor": 1}]})", kInt,
       {MeterConfig{MeterId::CPU, 0, kMeterGrey}}},
      {R"({"meters": [{"id": 100, "enable": 1, "backgroundColor": -1}]})", kUint,
       {MeterConfig{MeterId::CPU, 1, kMeterGrey}}},
      {R"({"meters": [{"id": 100, "enable": 1, "backgroundColor": 4294967296}]})", kUint,
       {MeterConfig{MeterId::CPU, 1, kMeterGrey}}},
      {R"({"meters": [{"id": 100, "enable": 1, "backgroundColor": Infinity}]})", kUint,
       {MeterConfig{MeterId::CPU, 1, kMeterGrey}}},
      {R"({"meters": [{"id": 100, "enable": 1, "backgroundColor": false}]})", kUint,
       {MeterConfig{MeterId::CPU, 1, kMeterGrey}}},
  };
  for (const auto& c : cases) {
    MeterList list;
    EXPECT_EQ(Load(c.json, list), c.message) << c.json;
    EXPECT_EQ(list, c.after) << c.json;
  }
}

// Nesting is limited so that hostile depth ends in an ordinary read error and not in a stack
// overflow, which no catch block could handle.
TEST(MeterJson, HugeAndDeeplyNestedValuesFailWithoutCrashing) {
  MeterList list;
  // A megabyte of brackets would overflow the reader's stack.
  EXPECT_EQ(Load(std::string(1 << 20, '['), list), "rapidjson internal assertion failure: IsObject()");
  EXPECT_TRUE(list.empty());
  // These brackets are balanced, so the text is valid JSON and depth is the one reason for it to
  // fail.
  const std::string deep = std::string(1 << 19, '[') + std::string(1 << 19, ']');
  EXPECT_EQ(Load("{\"meters\": [], \"x\": " + deep + "}", list), "rapidjson internal assertion failure: IsObject()");
  // Brackets inside a string do not count as nesting.
  EXPECT_EQ(Load("{\"meters\": [], \"x\": \"" + std::string(1000, '[') + "\\\"\"}", list), "");
  // Nesting up to the limit is read.
  const int inner = kMaxJsonNesting - 1;
  // The enclosing object takes one level itself, which is why inner is one less than the limit and
  // the total reaches it exactly.
  EXPECT_EQ(Load("{\"meters\": [], \"x\": " + std::string(inner, '[') + std::string(inner, ']') + "}", list), "");

  // A megabyte of valid entries loads whole.
  std::string big = "{\"meters\": [";
  // The comma goes in front of each entry but the first, so the array has no trailing comma, which
  // the reader rejects. An entry with its comma is 42 characters, so a megabyte holds roughly
  // 24,900 of them, well above the 20,000 checked below.
  for (int i = 0; big.size() < (1 << 20); ++i) big += (i ? "," : "") + std::string(R"({"id":403,"enable":1,"backgroundColor":1})");
  big += "]}";
  EXPECT_EQ(Load(big, list), "");
  EXPECT_GT(list.size(), 20000u);
  EXPECT_EQ(list.back(), M(403, 1, 1));
}

// Only a backslash directly followed by n is replaced. Other pairs such as backslash t and a lone
// backslash at the end pass through. The backslash has no escape of its own: in two backslashes
// and an n, the first stays and the second forms the break.
TEST(MeterJson, LineBreakEscapes) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"a\\nb", L"a\nb"}, {L"\\\\n", L"\\\n"}, {L"\\", L"\\"}, {L"\\t\\n", L"\\t\n"}, {L"n\\", L"n\\"}, {L"", L""},
  };
  for (const auto& [escaped, restored] : cases) EXPECT_EQ(RestoreLineBreaks(escaped), restored) << ToUtf8(escaped);
  EXPECT_EQ(EscapeLineBreaks(L"\n{\n}\n"), L"\\n{\\n}\\n");
}
