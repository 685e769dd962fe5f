/*
 * Tests the reader and writer of registry export text: ParseRegFile turns REGEDIT4 or version-5
 * text into keys holding typed values plus a list of skipped entries, and FormatRegFile writes
 * keys back so that parsing the result returns the same keys. NormalizeKeyPath and
 * RegistryRootNumber are checked on their own for key paths and root names. The version-5 case
 * passes true as the second argument of ParseRegFile, and there hex(1) bytes are read as UTF-16.
 */
#include <gtest/gtest.h>

#include <string>

#include "system/settings/registry_text.h"

namespace morven {
namespace {

// HKEY_CURRENT_USER becomes root 1 and HKLM root 2; the "Weg" deletion and the unreadable "Kaputt"
// dword leave the app key with seven values.
TEST(RegFile, ParsesValuesOfEveryTypeAndReportsTheRest) {
  const std::string text =
      "REGEDIT4\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Firma\\App]\r\n"
      "\"Name\"=\"M\xFCller \\\"AG\\\"\"\r\n"
      "@=\"default\"\r\n"
      "\"Pfad\"=\"C:\\\\Daten\\\\\"\r\n"
      "\"Zahl\"=dword:00000010\r\n"
      "\"Bin\"=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "\"Lines\"=hex(1):61,0d,0a,62,00\r\n"
      "\"Liste\"=hex(7):61,00,62,00,00\r\n"
      "\"Weg\"=-\r\n"
      "\"Kaputt\"=dword:xyz\r\n"
      "; comment\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Alt]\r\n"
      "\"Gone\"=\"x\"\r\n"
      "[HKEY_NOWHERE\\X]\r\n"
      "[HKLM\\Software\\]\r\n"
      "\"name\"=\"first\"\r\n"
      "\"NAME\"=\"second\"\r\n";
  RegFileContent content = ParseRegFile(text, false);
  ASSERT_TRUE(content.valid);
  // The deleted key with its "Gone" value and the key under the unknown root HKEY_NOWHERE produce
  // no key.
  ASSERT_EQ(content.keys.size(), 2u);
  const RegistryKey& app = content.keys[0];
  EXPECT_EQ(app.root, 1);
  EXPECT_EQ(app.path, "Software\\Firma\\App");
  ASSERT_EQ(app.values.size(), 7u);
  EXPECT_EQ(app.values[0].data, "M\xFCller \"AG\"");
  EXPECT_EQ(app.values[1].name, "");
  EXPECT_EQ(app.values[2].data, "C:\\Daten\\");
  EXPECT_EQ(app.values[3].name, "Zahl");
  EXPECT_EQ(app.values[3].type, kRegDword);
  // A dword is stored as four little-endian bytes, so dword:00000010 gives 0x10 followed by three
  // zero bytes.
  EXPECT_EQ(app.values[3].data, std::string("\x10\0\0\0", 4));
  EXPECT_EQ(app.values[4].type, kRegBinary);
  // The trailing backslash continues the hex list on the next line, joining "01,02," with "03,04".
  EXPECT_EQ(app.values[4].data, "\x01\x02\x03\x04");
  EXPECT_EQ(app.values[5].name, "Lines");
  // Without the version-5 flag, hex(1) is read one byte per character and its terminating 00 is
  // dropped: 61,0d,0a,62,00 gives "a\r\nb".
  EXPECT_EQ(app.values[5].data, "a\r\nb");
  EXPECT_EQ(app.values[6].type, kRegMultiSz);
  // Multi-string data keeps every zero byte, including both terminators.
  EXPECT_EQ(app.values[6].data, std::string("a\0b\0\0", 5));
  EXPECT_EQ(content.keys[1].root, 2);
  EXPECT_EQ(content.keys[1].path, "Software");
  ASSERT_EQ(content.keys[1].values.size(), 1u);
  // Value names match regardless of case, so "NAME" replaces the value of "name" instead of adding
  // a second one; the trailing backslash of the key path is dropped as well.
  EXPECT_EQ(content.keys[1].values[0].data, "second");
  // the deleted value, the unreadable dword, the deleted key and the unknown root are
  // reported, nothing else
  EXPECT_EQ(content.skipped.size(), 4u);
}

TEST(RegFile, FormatReadsBack) {
  // The keys cover every value type, an empty name written as @, quotes and backslashes in names
  // and data, control characters, a key with an empty path and a key without values.
  std::vector<RegistryKey> keys = {
      {1,
       "Software\\A",
       {{"x", "1"},
        {"", "d"},
        {"q\"\\", "p\\\"q"},
        {"ctl", "a\r\nb\x01"},
        {"n", std::string("\x2a\0\0\0", 4), kRegDword},
        {"b", std::string("\0\xff", 2), kRegBinary},
        {"m", std::string("a\0\0", 3), kRegMultiSz}}},
      {2, "", {{"root", "r"}}},
      {1, "Empty", {}},
  };
  std::string text = FormatRegFile(keys);
  EXPECT_TRUE(text.starts_with("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"x\"=\"1\"\r\n@=\"d\"\r\n"));
  // as regedit writes them
  EXPECT_NE(text.find("\"n\"=dword:0000002a\r\n\"b\"=hex:00,ff\r\n\"m\"=hex(7):61,00,00\r\n"), std::string::npos);
  RegFileContent back = ParseRegFile(text, false);
  ASSERT_TRUE(back.valid);
  ASSERT_EQ(back.keys.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(back.keys[i].root, keys[i].root);
    EXPECT_EQ(back.keys[i].path, keys[i].path);
    ASSERT_EQ(back.keys[i].values.size(), keys[i].values.size());
    for (size_t j = 0; j < keys[i].values.size(); ++j) {
      EXPECT_EQ(back.keys[i].values[j].name, keys[i].values[j].name);
      EXPECT_EQ(back.keys[i].values[j].data, keys[i].values[j].data);
      EXPECT_EQ(back.keys[i].values[j].type, keys[i].values[j].type);
    }
  }
  EXPECT_TRUE(back.skipped.empty());
}

// In the version-5 text, e4,00,ac,20,00,00 are the UTF-16LE units U+00E4 and U+20AC plus a
// terminator, which come out as the single bytes E4 and 80.
TEST(RegFile, VersionFiveStringsAsUtf16AndDamagedInput) {
  RegFileContent v5 =
      ParseRegFile("Windows Registry Editor Version 5.00\n[HKEY_USERS\\X]\n\"s\"=hex(1):e4,00,ac,20,00,00\n", true);
  ASSERT_EQ(v5.keys.size(), 1u);
  EXPECT_EQ(v5.keys[0].values[0].data, "\xE4\x80");
  // Empty text and text without a header line are invalid.
  EXPECT_FALSE(ParseRegFile("", false).valid);
  EXPECT_FALSE(ParseRegFile("[HKEY_USERS\\X]\n", false).valid);
  // Four malformed value lines (an unclosed name, an empty name, bad hex digits, an unterminated
  // string) are each skipped while the file and its key stay valid.
  RegFileContent bad =
      ParseRegFile("REGEDIT4\n[HKEY_USERS\\X]\n\"open=\"x\n=\"y\"\n\"a\"=hex(1):zz\n\"b\"=\"unterminated\n", false);
  EXPECT_TRUE(bad.valid);
  EXPECT_TRUE(bad.keys[0].values.empty());
  EXPECT_EQ(bad.skipped.size(), 4u);
}

TEST(KeyPath, Normalized) {
  struct Case {
    const char* path;
    bool ok;
    const char* normalized;
  } cases[] = {
      {"Software\\Test", true, "Software\\Test"},
      {"Software\\Test\\", true, "Software\\Test"},
      {"", true, ""},
      {"\\Software", false, ""},
      {"a\\\\b", false, ""},
  };
  // Only a trailing backslash is removed; a leading backslash or an empty part between two
  // backslashes is refused, while an empty path is accepted.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(NormalizeKeyPath(c.path, out), c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(out, c.normalized);
    }
  }
  // Root names match regardless of case, short forms count, and an unknown name gives -1.
  EXPECT_EQ(RegistryRootNumber("hkey_local_machine"), 2);
  EXPECT_EQ(RegistryRootNumber("HKCU"), 1);
  EXPECT_EQ(RegistryRootNumber("HKEY_1"), -1);
}

}  // namespace
}  // namespace morven
