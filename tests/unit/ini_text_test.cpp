/*
 * Tests the INI text functions on strings in memory. IniLookup reads a value, IniUpdate writes one
 * and leaves every other line as it was, and IniWritable refuses names and values that would not
 * read back. IniSectionNames, IniKeyNames and IniDelete list and remove entries. Section and key
 * names are matched without regard to case or surrounding blanks, and only the first section of a
 * name counts. The TextEncoding tests show file bytes decoded into Windows-1252, with the detected
 * encoding handed back so that EncodeFileText can write the text out again in that same encoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "system/settings/ini_text.h"
#include "system/settings/text_encoding.h"

namespace morven {
namespace {

// A file as Windows' editors write it: CR LF, comments, blanks, quotes, umlauts
// (Windows-1252), a section that appears twice, a line without "=".
const std::string kWindowsFile =
    "; Einstellungen\r\n"
    "[Allgemein]\r\n"
    "  Name  =  M\xFCller GmbH  \r\n"
    "Pfad=\"C:\\Daten\\\"\r\n"
    "Quote='a b'\r\n"
    "Half=\"abc\r\n"
    ";Name=Kommentar\r\n"
    "loose line\r\n"
    "name=second\r\n"
    "\r\n"
    "[Stra\xDF"
    "e]\r\n"
    "Ort=K\xF6ln\r\n"
    "[allgemein]\r\n"
    "Extra=1\r\n";

// Each row is one lookup in kWindowsFile; a std::nullopt value means the key must not be found at
// all.
TEST(IniLookup, ReadsWhatWindowsWrote) {
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"Allgemein", "Name", "M\xFCller GmbH"},    // blanks dropped, first occurrence wins
      {" ALLGEMEIN ", "NAME", "M\xFCller GmbH"},  // case and blanks of the caller ignored
      {"Allgemein", "Pfad", "C:\\Daten\\"},       // matching quotes removed
      {"Allgemein", "Quote", "a b"},
      {"Allgemein", "Half", "\"abc"},        // unmatched quote kept
      {"Allgemein", ";Name", std::nullopt},  // comments are never keys
      {"Allgemein", "loose line", std::nullopt},
      {"Allgemein", "Extra", std::nullopt},  // only the first section of a name counts
      {"STRASSE", "Ort", std::nullopt},
      {"stra\xDF"
       "e",
       "ORT", "K\xF6ln"},
      {"Missing", "Name", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(IniLookup(kWindowsFile, c.section, c.key), c.value);
  }
}

// LF, CR and CR LF each end a line, and a header missing its "]" still opens a section.
TEST(IniLookup, LineEndsAndDamagedText) {
  EXPECT_EQ(IniLookup("[a]\nk=1\n", "a", "k"), "1");
  EXPECT_EQ(IniLookup("[a]\rk=2\r", "a", "k"), "2");
  EXPECT_EQ(IniLookup("[a\r\nk=3", "a", "k"), "3");  // a header without "]"
  // The length 12 is given explicitly because the text holds a NUL; the value keeps it, so lookup
  // does not stop at a zero byte.
  EXPECT_EQ(IniLookup(std::string("[a]\r\nk=x\0y\r\n", 12), "a", "k"), std::string("x\0y", 3));
  EXPECT_EQ(IniLookup("", "a", "k"), std::nullopt);
  EXPECT_EQ(IniLookup("k=1\r\n[a]", "a", "k"), std::nullopt);  // keys before any section belong to none
}

// Only the first "Name" line of [Allgemein] is rewritten, as "name=Neu" in the caller's spelling
// and without blanks; the later "name=second" and all other bytes stay unchanged.
TEST(IniUpdate, KeepsEveryOtherLineByteForByte) {
  std::string updated = IniUpdate(kWindowsFile, "allgemein", "name", "Neu");
  std::string expected = kWindowsFile;
  const std::string old_line = "  Name  =  M\xFCller GmbH  ";
  expected.replace(expected.find(old_line), old_line.size(), "name=Neu");
  EXPECT_EQ(updated, expected);
}

// Every row writes the value "v"; a file whose last line has no ending gets one before the new
// line.
TEST(IniUpdate, AddsKeysAndSections) {
  struct Case {
    const char* before;
    const char* section;
    const char* key;
    const char* after;
  } cases[] = {
      {"", "S", "K", "[S]\r\nK=v\r\n"},
      {"[A]\r\nx=1", "B", "K", "[A]\r\nx=1\r\n[B]\r\nK=v\r\n"},
      // a new key goes after the section's last non-blank line, before the blank lines
      {"[A]\r\nx=1\r\n\r\n[B]\r\n", "a", "y", "[A]\r\nx=1\r\ny=v\r\n\r\n[B]\r\n"},
      {"[A]\r\n", "A", "y", "[A]\r\ny=v\r\n"},
      {"[A]", "A", "y", "[A]\r\ny=v\r\n"},
      {"[A]\nx=1\n", "A", "x", "[A]\nx=v\n"},  // the file's own line ends stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(IniUpdate(c.before, c.section, c.key, "v"), c.after);
  }
}

// Fifty keys are spread over seven sections (K3 lands in S3, since 3 % 7 is 3); K3 is then
// overwritten with 255 characters, and all keys are read back under lower-case names.
TEST(IniUpdate, WrittenValuesReadBack) {
  std::string text;
  for (int i = 0; i < 50; ++i) {
    text = IniUpdate(text, "S" + std::to_string(i % 7), "K" + std::to_string(i), "V" + std::to_string(i));
  }
  text = IniUpdate(text, "S3", "K3", std::string(255, 'x'));
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(IniLookup(text, "s" + std::to_string(i % 7), "k" + std::to_string(i)),
              i == 3 ? std::string(255, 'x') : "V" + std::to_string(i));
}

// "=", ";" and "[" are allowed inside a value; a line break in the value, "]" in a section name,
// "=" in a key, or a key starting with "[" or ";" is refused.
TEST(IniWritable, RefusesWhatWouldNotReadBack) {
  EXPECT_TRUE(IniWritable("S", "K", "a=b; c [d]"));
  EXPECT_FALSE(IniWritable("S", "K", "a\r\n[X]"));
  EXPECT_FALSE(IniWritable("S]", "K", "v"));
  EXPECT_FALSE(IniWritable("S", "K=", "v"));
  EXPECT_FALSE(IniWritable("S", "[K", "v"));
  EXPECT_FALSE(IniWritable("S", ";K", "v"));
}

TEST(TextEncoding, MarkedFilesReadInTheCodePageAndWrittenBackInTheirEncoding) {
  TextEncoding encoding;
  // The UTF-8 mark is dropped: "ä" becomes 0xE4, "€" becomes the code page's 0x80, and the
  // character the code page lacks becomes "?".
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBFK=\xC3\xA4\xE2\x82\xAC\xE4\xB8\x80", encoding), "K=\xE4\x80?");
  EXPECT_EQ(encoding, TextEncoding::Utf8WithMark);
  EXPECT_EQ(EncodeFileText("K=\xE4\x80", encoding), "\xEF\xBB\xBFK=\xC3\xA4\xE2\x82\xAC");
  // The length 10 is given explicitly because of the zero bytes: the mark plus four characters of
  // two bytes each, with 0x20AC ("€") becoming 0x80.
  EXPECT_EQ(DecodeFileText(std::string("\xFF\xFEK\0=\0\xE4\0\xAC\x20", 10), encoding), "K=\xE4\x80");
  EXPECT_EQ(encoding, TextEncoding::Utf16LeWithMark);
  EXPECT_EQ(EncodeFileText("\xE4", encoding), std::string("\xFF\xFE\xE4\0", 4));
  // Without a mark, a lone 0xE4 is not valid UTF-8, so the text is kept as it is and the encoding
  // becomes Cp1252.
  EXPECT_EQ(DecodeFileText("K=\xE4", encoding), "K=\xE4");
  EXPECT_EQ(encoding, TextEncoding::Cp1252);
}

// Files written on Linux: UTF-8 without a mark when the bytes beyond ASCII are valid
// UTF-8; text that is not (Windows-1252 umlauts) or holds nothing beyond ASCII stays
// in the code page.
TEST(TextEncoding, UnmarkedUtf8IsReadAndWrittenAsUtf8) {
  // The encoding is an output of DecodeFileText and an input of EncodeFileText.
  TextEncoding encoding;
  EXPECT_EQ(DecodeFileText("Name=J\xC3\xBCrgen\n", encoding), "Name=J\xFCrgen\n");
  EXPECT_EQ(encoding, TextEncoding::Utf8);
  EXPECT_EQ(EncodeFileText("Name=J\xFCrgen \x80\n", encoding), "Name=J\xC3\xBCrgen \xE2\x82\xAC\n");
  // A trailing 0xC3 with no continuation byte makes the text invalid UTF-8, so it stays byte for
  // byte in the code page.
  EXPECT_EQ(DecodeFileText("Name=J\xFCrgen\xC3", encoding), "Name=J\xFCrgen\xC3");
  EXPECT_EQ(encoding, TextEncoding::Cp1252);
  // Pure ASCII gives no evidence of UTF-8 and stays Cp1252.
  EXPECT_EQ(DecodeFileText("Name=Juergen\n", encoding), "Name=Juergen\n");
  EXPECT_EQ(encoding, TextEncoding::Cp1252);
}

// Added lines use the line ending the file already uses (LF, CR or CR LF); an empty file gets CR
// LF.
TEST(IniUpdate, NewLinesEndAsTheFilesOwn) {
  struct Case {
    const char* text;
    const char* section;
    const char* expected;
  };
  for (Case c : {Case{"[A]\nx=1\n", "A", "[A]\nx=1\ny=2\n"}, Case{"[A]\nx=1", "B", "[A]\nx=1\n[B]\ny=2\n"},
                 Case{"[A]\r\nx=1\r\n", "B", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
                 Case{"[A]\rx=1\r", "A", "[A]\rx=1\ry=2\r"}, Case{"", "A", "[A]\r\ny=2\r\n"}})
    EXPECT_EQ(IniUpdate(c.text, c.section, "y", "2"), c.expected) << c.text;
}

}  // namespace
}  // namespace morven

namespace morven {
namespace {

// Section names keep their first spelling, so the later "[a]" and "[B]" add nothing. Keys come
// only from the first [A]: ";y" is a comment, "X" repeats "x", and "w" lies in the second [a].
TEST(IniNames, SectionsAndKeysOnceEachInFileOrder) {
  const std::string text = "[A]\r\nx=1\r\n;y=2\r\nX=3\r\nz=4\r\n[b]\r\n[a]\r\nw=5\r\n[B]\r\n";
  EXPECT_EQ(IniSectionNames(text), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(IniKeyNames(text, "a"), (std::vector<std::string>{"x", "z"}));
  EXPECT_TRUE(IniKeyNames(text, "c").empty());
}

// With a key, only that line goes; with std::nullopt, the header and every line up to the next
// section go, blank line included. An unknown section or key returns the text unchanged.
TEST(IniDelete, RemovesAKeyLineOrAWholeSection) {
  const std::string text = "; c\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3";
  EXPECT_EQ(IniDelete(text, "a", std::string_view("Y")), "; c\r\n[A]\r\nx=1\r\n\r\n[B]\r\nz=3");
  EXPECT_EQ(IniDelete(text, "A", std::nullopt), "; c\r\n[B]\r\nz=3");
  EXPECT_EQ(IniDelete(text, "b", std::string_view("z")), "; c\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n");
  EXPECT_EQ(IniDelete(text, "C", std::nullopt), text);
  EXPECT_EQ(IniDelete(text, "A", std::string_view("q")), text);
}

}  // namespace
}  // namespace morven
