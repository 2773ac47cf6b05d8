/*
 * Follows the meter list from its stored text to the list in the config and back. LoadSettings
 * reads the one-line value, restores its line breaks, deserializes it and then reconciles the
 * result with the machine's drives; SaveSettings writes the list as the last key. A failed read
 * doesn't stop this path: what was read before the error still goes through reconciliation, which
 * makes it valid. FakeDrives, MemoryStore and LogCapture stand in for the machine, the file and
 * the log, and some tests call the reconciliation directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "config/app_config.h"
#include "config/ini_document.h"
#include "config/meter_json.h"
#include "config/meter_list.h"
#include "diag/text.h"
#include "support/fake_drives.h"
#include "support/log_capture.h"
#include "support/memory_store.h"
#include "support/meters.h"

using ::testing::ElementsAreArray;

namespace {

// The log lines of the reconciliation (its messages carry an id in parentheses).
std::vector<std::wstring> ReconcileLines(const LogCapture& log) {
  // The Japanese prefixes say, in order: not found, so added; a drive, so left in; superfluous, so
  // deleted. They must match the logged text exactly. A reconciliation message with some other
  // prefix would be dropped here and go unnoticed by the comparison.
  std::vector<std::wstring> out;
  for (const auto& m : log.Messages()) {
    if (m.rfind(L"Drive: ", 0) == 0 || m.rfind(L"見つからないので追加: ", 0) == 0 ||
        m.rfind(L"ドライブなので残しておく: ", 0) == 0 || m.rfind(L"余分なものなので削除する: ", 0) == 0) {
      out.push_back(m);
    }
  }
  return out;
}

// The value is inserted as it is, so a line break inside it would end the value and start a new
// ini line.
std::string IniWithMeters(const std::string& value) { return "[Gaugelet]\r\nMeterConfigs=" + value + "\r\n"; }

// Gives the list as a save stores it: UTF-8, on one line, with escaped breaks.
std::string MetersValue(const MeterList& list) { return ToUtf8(SerializeMeterList(list)); }

// After any load: every default present, nothing outside the catalogue except drive entries.
void ExpectValid(const MeterList& list, uint32_t fixedMask, const std::string& what) {
  // Defaults are compared by id alone, because a user's own colour or enable state for a default
  // meter is valid.
  for (const auto& d : DefaultMeterList(fixedMask)) {
    EXPECT_NE(std::find_if(list.begin(), list.end(), [&](const MeterConfig& m) { return m.id == d.id; }), list.end())
        << what << ": lacks " << static_cast<int>(d.id);
  }
  for (const auto& m : list) {
    // Ids 401 to 426 stand for the drives A to Z. The retired id 400 lies just outside that range
    // and counts as an error here.
    const auto id = static_cast<int32_t>(m.id);
    EXPECT_TRUE(id == 100 || id == 101 || id == 200 || id == 300 || (id >= 401 && id <= 426))
        << what << ": holds " << id;
  }
}

}  // namespace

// A drive's letter comes from its id minus 400, so 403 is the third letter, C. The neighbours 400
// and 427 check both ends of the range, and the negative ids check that the lookup copes with
// values below it.
TEST(MeterConfig, DisplayNames) {
  const std::pair<int32_t, const wchar_t*> cases[] = {
      {100, L"CPU"},      {101, L"Core"},     {200, L"Memory"},   {300, L"Network"},  {400, L"Drives(Deprecated)"},
      {401, L"Drive(A)"}, {403, L"Drive(C)"}, {426, L"Drive(Z)"}, {427, L"Unknown"},  {0, L"Unknown"},
      {102, L"Unknown"},  {-1, L"Unknown"},   {999, L"Unknown"},  {INT32_MIN, L"Unknown"},
  };
  for (const auto& [id, name] : cases) EXPECT_STREQ(M(id).GetName(), name) << id;
}

// Each case gives a stored list and the expected result with its log. Stored entries keep their
// order and settings, duplicates included. Missing defaults go to the end, in the order CPU,
// Memory, Core, Network and then fixed drives by letter. Ids that are neither a default nor a
// drive are removed.
TEST(ReconcileMeterList, BringsStoredListsInLineWithTheMachine) {
  struct Case {
    const char* what;
    // Letters of the drives that exist, while the next field names those that are fixed. A drive
    // gets a default meter only if it is in both. A stored drive entry stays even if its letter is
    // in neither, so an unplugged disk doesn't lose its settings.
    const char* present;
    const char* fixed;
    MeterList stored;
    MeterList expected;
    std::vector<std::wstring> log;
  };
  const Case cases[] = {
      {"first start with C: and D: fixed", "ACDE", "CD", {},
       {M(100), M(200), M(101), M(300), M(403), M(404)},
       {L"Drive: 403(Drive(C))", L"Drive: 404(Drive(D))", L"見つからないので追加: 100(CPU)",
        L"見つからないので追加: 200(Memory)", L"見つからないので追加: 101(Core)", L"見つからないので追加: 300(Network)",
        L"見つからないので追加: 403(Drive(C))", L"見つからないので追加: 404(Drive(D))"}},
      {"stored order kept, missing appended in default order", "C", "C", {M(300), M(100), M(403)},
       {M(300), M(100), M(403), M(200), M(101)},
       {L"Drive: 403(Drive(C))", L"見つからないので追加: 200(Memory)", L"見つからないので追加: 101(Core)"}},
      {"retired and unknown ids removed", "C", "C", {M(100), M(400), M(200), M(999), M(101), M(300), M(403)},
       {M(100), M(200), M(101), M(300), M(403)},
       {L"Drive: 403(Drive(C))", L"余分なものなので削除する: 400(Drives(Deprecated))",
        L"余分なものなので削除する: 999(Unknown)"}},
      {"absent or removable drive kept in place", "CE", "C", {M(100), M(405, 0, 5), M(200), M(101), M(300), M(403)},
       {M(100), M(405, 0, 5), M(200), M(101), M(300), M(403)},
       {L"Drive: 403(Drive(C))", L"ドライブなので残しておく: 405(Drive(E))"}},
      {"new fixed drive appended", "CF", "CF", {M(100), M(200), M(101), M(300), M(403)},
       {M(100), M(200), M(101), M(300), M(403), M(406)},
       {L"Drive: 403(Drive(C))", L"Drive: 406(Drive(F))", L"見つからないので追加: 406(Drive(F))"}},
      {"disabled blue CPU kept as it is", "", "", {M(100, 0, 0x0000FF), M(200), M(101), M(300)},
       {M(100, 0, 0x0000FF), M(200), M(101), M(300)}, {}},
      {"duplicates kept", "", "", {M(100), M(100, 0), M(200), M(101), M(300)},
       {M(100), M(100, 0), M(200), M(101), M(300)}, {}},
      {"adjacent unknown ids both removed", "", "", {M(1), M(2), M(100), M(0), M(0), M(200), M(101), M(300), M(-7)},
       {M(100), M(200), M(101), M(300)},
       {L"余分なものなので削除する: 1(Unknown)", L"余分なものなので削除する: 2(Unknown)",
        L"余分なものなので削除する: 0(Unknown)", L"余分なものなので削除する: 0(Unknown)",
        L"余分なものなので削除する: -7(Unknown)"}},
      {"a fixed letter that is not present counts for nothing", "", "CD", {}, {M(100), M(200), M(101), M(300)},
       {L"見つからないので追加: 100(CPU)", L"見つからないので追加: 200(Memory)", L"見つからないので追加: 101(Core)",
        L"見つからないので追加: 300(Network)"}},
      {"A to Z", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AZ", {M(100), M(200), M(101), M(300), M(426), M(401)},
       {M(100), M(200), M(101), M(300), M(426), M(401)}, {L"Drive: 401(Drive(A))", L"Drive: 426(Drive(Z))"}},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps the messages of earlier cases out of the comparison.
    LogCapture log;
    FakeDrives drives(c.present, c.fixed);
    AppConfig config;
    config.drives = &drives;
    config.MeterConfigs = c.stored;
    ReconcileMeterList(config);
    EXPECT_EQ(config.MeterConfigs, c.expected) << c.what;
    EXPECT_THAT(ReconcileLines(log), ElementsAreArray(c.log)) << c.what;
    // The mask is the intersection of both sets: with C and D fixed but nothing present it must be
    // 0.
    EXPECT_EQ(config.fixedDriveMask, drives.present & drives.fixed) << c.what;
  }
}

// With no drive probe set, the machine counts as having no fixed drives, so the mask is 0 and no
// drive meter is added.
TEST(ReconcileMeterList, WithoutAProbeGivesTheFourFixedMeters) {
  AppConfig config;
  ReconcileMeterList(config);
  EXPECT_EQ(config.MeterConfigs, (MeterList{M(100), M(200), M(101), M(300)}));
  EXPECT_EQ(config.fixedDriveMask, 0u);
}

// Network, CPU and drive C are stored, so Memory and Core are appended. Drive D is present but not
// fixed and gets no entry.
TEST(LoadSettings, ReadsTheMeterListAndReconcilesIt) {
  LogCapture log;
  FakeDrives drives("CD", "C");
  MemoryStore store(IniWithMeters(MetersValue({M(300, 0, 0x112233), M(100), M(403)})));
  AppConfig config;
  config.store = &store;
  config.drives = &drives;
  config.LoadSettings();
  EXPECT_EQ(config.MeterConfigs, (MeterList{M(300, 0, 0x112233), M(100), M(403), M(200), M(101)}));
  EXPECT_EQ(config.fixedDriveMask, Letters("C"));
  // The stored text is logged as multi-line JSON, between the READ lines and the reconciliation.
  const std::string bytes = log.Bytes();
  // The search runs across the end of one log record and the start of the next, so it proves their
  // order as well as their text. It also shows that breaks inside the JSON reach the log as CRLF.
  EXPECT_NE(bytes.find("READ ColumnCount = 2\r\n2019-03-04 09:05:03.007 MeterConfigs -> {\r\n    \"meters\": [\r\n"
                       "        {\r\n            \"id\": 300,\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("\r\n    ]\r\n}\r\n2019-03-04 09:05:03.007 Drive: 403(Drive(C))\r\n"), std::string::npos);
  EXPECT_EQ(log.Messages().back(), L"ini file load: done");
}

TEST(LoadSettings, ReadsMeterValuesLongerThan1023Characters) {
  // Twelve meters: 1371 characters, which a 1024-unit buffer would have cut.
  MeterList twelve;
  // The list holds the four basic meters and both fixed drives, C and D, so nothing needs to be
  // appended. The other drives are not present but are kept as drive entries. The loaded list must
  // therefore equal the stored one, in this shuffled order.
  for (int id : {403, 300, 100, 426, 101, 200, 404, 405, 406, 407, 408, 409})
    twelve.push_back(M(id, id % 2, 0x010203u * static_cast<uint32_t>(id)));
  const std::string value = MetersValue(twelve);
  ASSERT_GT(value.size(), 1023u);
  FakeDrives drives("CD", "CD");
  MemoryStore store(IniWithMeters(value));
  AppConfig config;
  config.store = &store;
  config.drives = &drives;
  config.LoadSettings();
  EXPECT_EQ(config.MeterConfigs, twelve);
}

// Whatever the value holds, the load has to finish with a usable list. Cases without an error text
// must not log a read error, and those with one must log exactly that line.
TEST(LoadSettings, BadMeterValuesGiveAValidListAndALogLine) {
  struct Case {
    std::string what;
    std::string ini;
    std::wstring error;  // "" when no error line is expected
    MeterList expected;
  };
  // The default list for a machine where C is the one fixed drive, as set up in the loop below.
  const MeterList defaults = {M(100), M(200), M(101), M(300), M(403)};
  // The same JSON with real line breaks. Put into an ini file, its value ends after the opening
  // brace, and that fragment fails to parse.
  const std::string json5 = ToUtf8(RestoreLineBreaks(FromUtf8(MetersValue(defaults))));
  std::string megabyteOfUnknown = R"({"meters":[)";
  while (megabyteOfUnknown.size() < (1 << 20)) megabyteOfUnknown += R"({"id":999,"enable":1,"backgroundColor":1},)";
  // The last entry comes without a comma, since a trailing one would make the whole text invalid
  // and test a parse error instead of the removal of many ids.
  megabyteOfUnknown += R"({"id":-1,"enable":1,"backgroundColor":1}]})";
  // In the partial case the array has three elements. The first is complete, the second has its id
  // 101 when the boolean enable fails, and the third is still id 0. Reconciliation removes the 0
  // and appends 100, 200 and 403, which gives 300, 101, 100, 200, 403. The colour that is too
  // large works alike: id and enable are already set, and the colour keeps its default.
  const Case cases[] = {
      {"no value", "[Gaugelet]\r\nFPS=10\r\n", L"", defaults},
      {"empty value", IniWithMeters(""), L"", defaults},
      {"blank value", IniWithMeters("   "), L"", defaults},
      {"empty list", IniWithMeters(R"({"meters": []})"), L"", defaults},
      {"cut in the middle", IniWithMeters(MetersValue(defaults).substr(0, 300)),
       L"json load error: rapidjson internal assertion failure: IsObject()", defaults},
      {"partial element", IniWithMeters(R"({"meters":[{"id":300,"enable":0,"backgroundColor":1},{"id":101,"enable":true},{}]})"),
       L"json load error: rapidjson internal assertion failure: data_.f.flags & kIntFlag",
       {M(300, 0, 1), M(101, 0), M(100), M(200), M(403)}},
      {"colour past 32 bits", IniWithMeters(R"({"meters":[{"id":100,"enable":1,"backgroundColor":4294967296}]})"),
       L"json load error: rapidjson internal assertion failure: data_.f.flags & kUintFlag",
       {M(100, 1), M(200), M(101), M(300), M(403)}},
      {"no section", "MeterConfigs=" + MetersValue({M(300)}) + "\r\n", L"", defaults},
      {"duplicate keys: the first wins",
       IniWithMeters(MetersValue({M(300), M(100)})) + "MeterConfigs=" + MetersValue({M(101)}) + "\r\n", L"",
       {M(300), M(100), M(200), M(101), M(403)}},
      {"raw line breaks split the value", "[Gaugelet]\r\nMeterConfigs=" + json5 + "\r\n",
       L"json load error: rapidjson internal assertion failure: IsObject()", defaults},
      {"binary junk", IniWithMeters(std::string("\xff\xfe{\x80\"meters\x01\x00x", 14)),
       L"json load error: rapidjson internal assertion failure: IsObject()", defaults},
      {"value ends at a leading NUL", IniWithMeters(std::string("\x00{\"meters\": []}", 15)), L"", defaults},
      {"a megabyte of brackets", IniWithMeters(std::string(1 << 20, '[')),
       L"json load error: rapidjson internal assertion failure: IsObject()", defaults},
      {"a megabyte of unknown ids", IniWithMeters(megabyteOfUnknown), L"", defaults},
  };
  for (const auto& c : cases) {
    LogCapture log;
    FakeDrives drives("C", "C");
    MemoryStore store(c.ini);
    AppConfig config;
    config.store = &store;
    config.drives = &drives;
    config.LoadSettings();
    EXPECT_EQ(config.MeterConfigs, c.expected) << c.what;
    // A second check that doesn't depend on the expected lists in the table, using the mask that
    // the load itself computed.
    ExpectValid(config.MeterConfigs, config.fixedDriveMask, c.what);
    const auto messages = log.Messages();
    const bool hasError = std::any_of(messages.begin(), messages.end(),
                                      [](const std::wstring& m) { return m.rfind(L"json load error: ", 0) == 0; });
    // An empty value is no stored list at all: not even its text is logged.
    const bool emptyValue = c.what == "no value" || c.what == "no section" || c.what == "empty value" ||
                            c.what == "blank value" || c.what == "value ends at a leading NUL";
    EXPECT_EQ(std::any_of(messages.begin(), messages.end(),
                          [](const std::wstring& m) { return m.rfind(L"MeterConfigs -> ", 0) == 0; }),
              !emptyValue)
        << c.what;
    if (c.error.empty()) {
      EXPECT_FALSE(hasError) << c.what;
    } else {
      EXPECT_NE(std::find(messages.begin(), messages.end(), c.error), messages.end()) << c.what;
    }
    // The closing message shows that the load ran to its end after the error instead of leaving
    // early.
    EXPECT_EQ(messages.back(), L"ini file load: done") << c.what;
  }
}

// First a config loaded from an absent file is saved, which creates the file with the default
// list. Then a custom list goes through two rounds of loading and saving.
TEST(SaveSettings, WritesTheMeterListLastAndSurvivesALoadByteForByte) {
  FakeDrives drives("C", "C");
  MemoryStore store("", false);
  {
    AppConfig first;
    first.store = &store;
    first.drives = &drives;
    first.LoadSettings();
    first.SaveSettings();
  }
  // The doubled backslashes are the two-character escapes inside the value; the single ones before
  // r and n are the real line ends of the ini file.
  const std::string expectedTail =
      "ColumnCount=2\r\nMeterConfigs={\\n    \"meters\": [\\n        {\\n            \"id\": 100,\\n            "
      "\"enable\": 1,\\n            \"backgroundColor\": 657930\\n        },\\n        {\\n            \"id\": "
      "200,\\n            \"enable\": 1,\\n            \"backgroundColor\": 657930\\n        },\\n        {\\n     "
      "       \"id\": 101,\\n            \"enable\": 1,\\n            \"backgroundColor\": 657930\\n        },\\n  "
      "      {\\n            \"id\": 300,\\n            \"enable\": 1,\\n            \"backgroundColor\": 657930\\n "
      "       },\\n        {\\n            \"id\": 403,\\n            \"enable\": 1,\\n            "
      "\"backgroundColor\": 657930\\n        }\\n    ]\\n}\r\n";
  // If the file were shorter than the tail, the unsigned subtraction in the next line would wrap
  // and substr would throw.
  ASSERT_GE(store.bytes.size(), expectedTail.size());
  EXPECT_EQ(store.bytes.substr(store.bytes.size() - expectedTail.size()), expectedTail);
  const auto line = IniDocument::Parse(store.bytes).Get("Gaugelet", "MeterConfigs");
  // This has to stop the test on an absent value, because the next line dereferences the optional.
  ASSERT_TRUE(line);
  EXPECT_EQ(line->size(), 587u);

  // A custom list in a file with other content comes back unchanged, and so does the file.
  MeterList custom = {M(403, 0, 0xFF0000), M(300), M(101, 1, 0x00FF00), M(100, 0), M(200, 5, 0)};
  // The custom list already contains the four basic meters and drive C, so reconciliation has
  // nothing to add or remove and its order must survive.
  store.bytes = "; notes\r\n[Gaugelet]\r\nFPS=10\r\nMeterConfigs=" + MetersValue(custom) + "\r\n[Other]\r\nX=1\r\n";
  for (int round = 0; round < 2; ++round) {
    const std::string before = store.bytes;
    AppConfig config;
    config.store = &store;
    config.drives = &drives;
    config.LoadSettings();
    EXPECT_EQ(config.MeterConfigs, custom);
    config.SaveSettings();
    // The bytes are compared in the second round only. The first save adds the settings this short
    // file lacks, such as WindowWidth, so it does change the text; from then on a load and save
    // must reproduce it exactly.
    if (round == 1) EXPECT_EQ(store.bytes, before);
  }
}
