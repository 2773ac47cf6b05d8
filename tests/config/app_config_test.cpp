/*
 * Runs AppConfig's loading and saving against an in-memory store, so that exact bytes and the
 * number of file replacements can be checked. Loading turns ini text into fields and brings values
 * outside their bounds back in; saving corrects the fields again and edits the stored text in
 * place, keeping what it doesn't own. Each test points config.store at its store before it loads
 * or saves. The last tests turn to the ini parser underneath: how names match, how integers
 * convert and how the encoding is kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/app_config.h"
#include "config/ini_document.h"
#include "support/log_capture.h"
#include "support/memory_store.h"

using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// Builds a file with one section and CRLF line ends. Keys not passed in are absent, so a load
// gives them their defaults.
std::string Ini(std::initializer_list<const char*> lines) {
  std::string s = "[Gaugelet]\r\n";
  for (const char* l : lines) s.append(l).append("\r\n");
  return s;
}

// Loads a config from the given text on construction. The config keeps a pointer to the store
// member beside it, so a copy of this struct would still refer to the store of the original.
struct Loaded {
  explicit Loaded(std::string text) : store(std::move(text)) {
    config.store = &store;
    config.LoadSettings();
  }
  MemoryStore store;
  AppConfig config;
};

}  // namespace

// Pins both ends of the ranges: sizes below 200 rise to 200, FPS stays within 10 to 60 and
// ColumnCount within 1 to 20. A nonzero DebugMode counts as 1. Positions aren't clamped, since a
// window on a monitor left of the primary one has a negative x.
TEST(LoadSettings, CorrectsValuesOutOfBounds) {
  struct Case {
    const char* line;
    const char* field;
    int expected;
  };
  const Case cases[] = {
      {"WindowWidth=150", "WindowWidth", 200}, {"WindowHeight=-5", "WindowHeight", 200},
      {"WindowWidth=1000", "WindowWidth", 1000}, {"FPS=5", "FPS", 10},
      {"FPS=100", "FPS", 60},                  {"ColumnCount=0", "ColumnCount", 1},
      {"ColumnCount=25", "ColumnCount", 20},   {"DebugMode=7", "DebugMode", 1},
      {"PosX=-1200", "PosX", -1200},           {"TrafficMax=1000", "TrafficMax", 1000},
      {"ConfigDlgPosY=-7", "ConfigDlgPosY", -7},
  };
  for (const auto& c : cases) {
    Loaded l(Ini({c.line}));
    const AppConfig& a = l.config;
    const std::map<std::string, int> fields = {
        {"WindowWidth", a.WindowWidth}, {"WindowHeight", a.WindowHeight}, {"FPS", a.FPS},
        {"ColumnCount", a.ColumnCount}, {"DebugMode", a.DebugMode},       {"PosX", a.PosX},
        {"TrafficMax", a.TrafficMax},   {"ConfigDlgPosY", a.ConfigDlgPosY}};
    // The at call throws for a name missing from the map, so a misspelt field fails the test
    // instead of comparing with a default 0.
    EXPECT_EQ(fields.at(c.field), c.expected) << c.line;
  }
}

// The log must show what the file said, so FPS=100 is logged as 100 although the field ends up as
// 60. Keys absent from the file are logged too, with their defaults, and the order is the order of
// reading.
TEST(LoadSettings, LogsEveryKeyAsReadBeforeCorrection) {
  LogCapture log;
  Loaded l(Ini({"FPS=100", "WindowWidth=150"}));
  std::vector<std::wstring> reads;
  for (const auto& m : log.Messages()) {
    // A match at position 0 keeps just the messages that begin with the prefix, which leaves out
    // the start and done lines.
    if (m.rfind(L"READ ", 0) == 0) reads.push_back(m);
  }
  EXPECT_THAT(reads, ElementsAre(L"READ WindowWidth = 150", L"READ WindowHeight = 600", L"READ PosX = 0",
                                 L"READ PosY = 0", L"READ ConfigDlgPosX = 2147483647",
                                 L"READ ConfigDlgPosY = 2147483647", L"READ FPS = 100",
                                 L"READ TrafficMax = 300000000", L"READ DebugMode = 0", L"READ CloseByESC = 1",
                                 L"READ AlwaysOnTop = 1", L"READ FitToDesktop = 1", L"READ DrawBorder = 1",
                                 L"READ ColumnCount = 2"));
  EXPECT_EQ(log.Messages().front(), L"ini file load: start");
  EXPECT_EQ(log.Messages().back(), L"ini file load: done");
}

// Loading must have no side effect on disk: defaults are filled in memory, but no file is created
// for them.
TEST(LoadSettings, MissingFileGivesDefaultsAndWritesNothing) {
  MemoryStore store("", /*exists=*/false);
  AppConfig config;
  config.store = &store;
  config.LoadSettings();
  EXPECT_EQ(config.WindowWidth, 300);
  EXPECT_EQ(config.ConfigDlgPosX, 2147483647);
  EXPECT_TRUE(config.AlwaysOnTop);
  EXPECT_FALSE(config.DebugMode);
  EXPECT_EQ(store.replaces, 0);
  EXPECT_FALSE(store.exists);
}

// Saving corrects the record in memory as well as the text, so FPS 61 becomes 60 in both and they
// can't drift apart. The check covers only the start of the file because the meter list is written
// after ColumnCount.
TEST(SaveSettings, WritesKeysInOrderAndStoresCorrectionsBack) {
  MemoryStore store("", false);
  AppConfig config;
  config.store = &store;
  config.FPS = 61;
  config.ColumnCount = 0;
  config.DebugMode = true;
  config.PosX = -1200;
  config.SaveSettings();
  EXPECT_EQ(config.FPS, 60);
  EXPECT_EQ(config.ColumnCount, 1);
  EXPECT_THAT(store.bytes, StartsWith("[Gaugelet]\r\n"
                                      "WindowWidth=300\r\n"
                                      "WindowHeight=600\r\n"
                                      "PosX=-1200\r\n"
                                      "PosY=0\r\n"
                                      "ConfigDlgPosX=2147483647\r\n"
                                      "ConfigDlgPosY=2147483647\r\n"
                                      "FPS=60\r\n"
                                      "TrafficMax=300000000\r\n"
                                      "DebugMode=1\r\n"
                                      "CloseByESC=1\r\n"
                                      "AlwaysOnTop=1\r\n"
                                      "FitToDesktop=1\r\n"
                                      "DrawBorder=1\r\n"
                                      "ColumnCount=1\r\n"));
}

// Section and key names match without regard to case, and the spelling already in the file
// survives: windowwidth is updated, not joined by a second WindowWidth. Only the spaces around its
// equals sign and value go. Keys the file lacked are added after Custom, inside the section.
TEST(SaveSettings, KeepsOtherSectionsCommentsAndKeysInPlace) {
  const std::string original =
      "; my notes\r\n[Other]\r\nA=1\r\n\r\n[gaugelet]\r\nwindowwidth = 640 \r\nCustom=yes\r\n\r\n[Tail]\r\nB=2\r\n";
  Loaded l(original);
  EXPECT_EQ(l.config.WindowWidth, 640);
  l.config.WindowWidth = 500;
  l.config.SaveSettings();
  // Parsing the result checks the values by name; the byte comparisons that follow check spelling
  // and placement.
  const IniDocument doc = IniDocument::Parse(l.store.bytes);
  EXPECT_EQ(doc.Get("Other", "A"), "1");
  EXPECT_EQ(doc.Get("Tail", "B"), "2");
  EXPECT_EQ(doc.Get("Gaugelet", "Custom"), "yes");
  EXPECT_EQ(doc.Get("Gaugelet", "WindowWidth"), "500");
  EXPECT_THAT(l.store.bytes, StartsWith("; my notes\r\n[Other]\r\nA=1\r\n\r\n[gaugelet]\r\nwindowwidth=500\r\n"
                                        "Custom=yes\r\nWindowHeight=600\r\n"));
  // The blank line before the next section must stay behind the added keys, not end up in front of
  // them.
  EXPECT_NE(l.store.bytes.find("\r\n\r\n[Tail]\r\nB=2\r\n"), std::string::npos);
}

// A save that fails must leave the old text whole, with no partly written result, and must not
// roll back the fields.
TEST(SaveSettings, FailedReplaceLeavesTheStoredFileAsItWas) {
  Loaded l(Ini({"WindowWidth=640"}));
  l.store.failReplace = true;
  l.config.WindowWidth = 500;
  l.config.SaveSettings();
  EXPECT_EQ(l.store.bytes, Ini({"WindowWidth=640"}));
  EXPECT_EQ(l.config.WindowWidth, 500);  // the record in memory keeps the change
}

// A single write changes PosX where it stands and appends the key that was absent. It doesn't
// bring in the other settings, so the file ends with three keys rather than a full set of
// defaults.
TEST(WriteInt, OnItsOwnWritesOneKeyAndKeepsTheRestOfTheFile) {
  Loaded l(Ini({"PosX=5", "Custom=yes"}));
  l.config.WriteInt(L"PosX", -12);
  l.config.WriteInt(L"ConfigDlgPosY", 2147483647);
  EXPECT_EQ(l.store.bytes, Ini({"PosX=-12", "Custom=yes", "ConfigDlgPosY=2147483647"}));
}

// The input packs several rules together: a UTF-8 byte order mark and a key before the first
// section are passed over, spaces inside the section brackets are trimmed, and a line starting
// with a semicolon is not a key. One pair of quotes around a value is removed, and only the first
// equals sign splits the line. An empty value is a found value, distinct from nullopt for an
// absent key.
TEST(IniDocument, ReadsValuesLikeThePrivateProfileFunctions) {
  const IniDocument doc = IniDocument::Parse(
      "\xEF\xBB\xBFtop=0\n[ Gaugelet ]\n; FPS=1\nFPS = 42 ; tail\nfps=43\nQuoted=\"a b\"\nEq=a=b\nEmpty=\n"
      "[Gaugelet]\nLater=1\n");
  EXPECT_EQ(doc.Get("GAUGELET", "fps"), "42 ; tail");  // first key wins, comment is not stripped
  EXPECT_EQ(doc.Get("Gaugelet", "Quoted"), "a b");
  EXPECT_EQ(doc.Get("Gaugelet", "Eq"), "a=b");
  EXPECT_EQ(doc.Get("Gaugelet", "Empty"), "");
  EXPECT_EQ(doc.Get("Gaugelet", "Later"), std::nullopt);  // only the first section of a name counts
  EXPECT_EQ(doc.Get("Gaugelet", "Missing"), std::nullopt);
  EXPECT_EQ(doc.Get("Nope", "FPS"), std::nullopt);

  // A value ends at its first NUL; an integer key holding only a NUL reads as its default.
  const char raw[] = "[Gaugelet]\nPosX=12\0 34\nFPS=\0 7\n";
  // The explicit length keeps the embedded NULs in the string; subtracting one drops the literal's
  // own terminator.
  EXPECT_EQ(IniDocument::Parse(std::string(raw, sizeof raw - 1)).Get("Gaugelet", "PosX"), "12");
  Loaded l(std::string(raw, sizeof raw - 1));
  EXPECT_EQ(l.config.PosX, 12);
  EXPECT_EQ(l.config.FPS, 30);
}

// Conversion stops at the first character that isn't a digit, so 0x10 reads as 0 and 12abc as 12.
// Overflow wraps modulo 2^32 instead of saturating: 4294967297 is 2^32 + 1 and gives 1.
TEST(IniDocument, ParsesIntegersLikeGetPrivateProfileInt) {
  const std::pair<const char*, int32_t> cases[] = {
      {"42", 42},      {"-1200", -1200}, {"+7", 7},        {"12abc", 12},       {"abc", 0},
      {"0x10", 0},     {" 5 ", 5},       {"-", 0},         {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},        {"4294967297", 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseProfileInt(text), value) << text;
}

// The bytes are little-endian UTF-16 with a byte order mark. The value 42 30 is U+3042, which Get
// hands out as the UTF-8 bytes E3 81 82. The length 22 has to be given because the literal is full
// of NULs.
TEST(IniDocument, KeepsUtf16FilesInTheirEncoding) {
  const std::string utf16("\xFF\xFE[\0G\0]\0\r\0\n\0k\0=\0\x42\x30\r\0\n\0", 22);
  IniDocument doc = IniDocument::Parse(utf16);
  EXPECT_EQ(doc.Get("G", "k"), "\xE3\x81\x82");
  doc.Set("G", "n", "1");
  const std::string out = doc.Serialize();
  // The new line is five UTF-16 units, so ten bytes. The literal is split before the 1 because a
  // backslash, 0 and 1 in a row would be read as one octal escape.
  EXPECT_EQ(out, utf16 + std::string("n\0=\0" "1\0\r\0\n\0", 10));
}
