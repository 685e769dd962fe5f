// The table file checks, structure files and memo line breaking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/dbase/dbase_create.h"
#include "data/dbase/dbase_memo.h"
#include "data/dbase/format/dbase_error.h"
#include "data/dbase/format/dbase_format.h"

namespace morven {
namespace {

// A table file of the given fields and record count, with room for its records.
std::string TableFile(const std::vector<NewField>& fields, uint32_t count) {
  // NewTableFile ends its file with the 0x1A marker, which comes off so the records can go before
  // it.
  std::string file = NewTableFile(fields, 2024, 3, 9);
  file.pop_back();  // the 0x1A
  // The record count goes into bytes 4 to 7 as a 32-bit little-endian number, low byte first, so a
  // count of 3 becomes 03 00 00 00.
  for (int i = 0; i < 4; ++i) file[4 + static_cast<size_t>(i)] = static_cast<char>(count >> (8 * i));
  // The record length is the 16-bit little-endian value at bytes 10 and 11; appending count
  // records of that length makes the file as long as its header says.
  int record_length = static_cast<uint8_t>(file[10]) | (static_cast<uint8_t>(file[11]) << 8);
  file.append(static_cast<size_t>(record_length) * count, ' ');
  return file + '\x1A';
}

FormatCheck Check(const std::string& file, std::vector<FieldDescriptor>& fields) {
  TableHeader header;
  auto bytes = reinterpret_cast<const uint8_t*>(file.data());
  // The header parser gets at most the fixed 32 bytes but also the whole file size, so a short
  // file or a record count running past the end is refused here.
  FormatCheck check =
      ParseTableHeader(bytes, file.size() < 32 ? file.size() : 32, static_cast<int64_t>(file.size()), header);
  if (check.code != 0) return check;
  // The descriptors fill the header after its first 32 bytes; got caps them to what the file
  // really holds, so a file cut inside them reaches ParseDescriptors with fewer bytes than the
  // header promises.
  size_t area = static_cast<size_t>(header.header_length - 32);
  size_t got = file.size() - 32 < area ? file.size() - 32 : area;
  return ParseDescriptors(header, bytes + 32, got, fields);
}

const std::vector<NewField> kFields = {{"NAME", 'C', 20, 0}, {"PREIS", 'N', 8, 2}, {"DATUM", 'D', 8, 0}};

TEST(TableFormat, ASoundFileGivesNamesAndOffsets) {
  std::vector<FieldDescriptor> fields;
  FormatCheck check = Check(TableFile(kFields, 3), fields);
  ASSERT_EQ(check.code, 0) << check.reason;
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[1].name.Str(), "PREIS");
  // PREIS at 21 means NAME, 20 long, starts at offset 1; DATUM follows PREIS's 8 bytes at 29.
  EXPECT_EQ(fields[1].offset, 21);
  EXPECT_EQ(fields[2].offset, 29);
  EXPECT_EQ(fields[1].decimals, 2);
  // Version 3, then the last update as year since 1900, month and day: 124, 3, 9 becomes the text
  // 09.03.24.
  uint8_t header[32] = {3, 124, 3, 9};
  EXPECT_EQ(UpdateDateText(header).Str(), "09.03.24");
}

TEST(TableFormat, DamagedHeadersAreRefused) {
  const std::string sound = TableFile(kFields, 3);
  struct Case {
    const char* what;
    std::string file;
    int32_t code;
  };
  // Overwrites bytes of a copy of the sound file starting at at, keeping the file's length.
  auto patched = [&](size_t at, std::string bytes) {
    std::string f = sound;
    f.replace(at, bytes.size(), bytes);
    return f;
  };
  // A wrong version byte gives 157 and every other damage 158. A header length of 0xA1, 161 = 32 +
  // 4 × 32 + 1, leaves room for four 32-byte descriptors where three are stored, and 0x61, 97, for
  // two; 70 bytes end inside the second descriptor; 0x8000 and 0xFFFFFFFF read as negative
  // numbers.
  const std::vector<Case> cases = {
      {"wrong version", patched(0, "\x30"), 157},
      {"truncated header", sound.substr(0, 20), 158},
      {"cut inside the descriptors", sound.substr(0, 70), 158},
      {"header length below 33", patched(8, std::string("\x20\x00", 2)), 158},
      {"negative record length", patched(10, std::string("\x00\x80", 2)), 158},
      {"more descriptors than the header has", patched(8, std::string("\xA1\x00", 2)), 158},
      {"fewer descriptors than the header has", patched(8, std::string("\x61\x00", 2)), 158},
      {"record length shorter than the fields", patched(10, std::string("\x10\x00", 2)), 158},
      {"record count beyond the end", patched(4, std::string("\x04\x00\x00\x00", 4)), 158},
      {"negative record count", patched(4, "\xFF\xFF\xFF\xFF"), 158},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FieldDescriptor> fields;
    EXPECT_EQ(Check(c.file, fields).code, c.code);
  }
  std::vector<FieldDescriptor> fields;
  // A file lacking its closing 0x1A is still accepted.
  std::string without_end_marker = sound.substr(0, sound.size() - 1);
  EXPECT_EQ(Check(without_end_marker, fields).code, 0);
}

TEST(StructureFile, Lines) {
  struct Case {
    std::vector<std::string> lines;
    int32_t message;                     // 0: accepted
    std::vector<std::string> described;  // name type length decimals
  };
  // Names are trimmed, upper-cased (0xE4 to 0xC4 as well) and cut to 10 characters; an unknown
  // type letter becomes C; D, M and L take the lengths 8, 10 and 1 whatever is written; blank
  // lines are skipped. Message 603 is for a missing last semicolon or a length of 0, 300 or text,
  // 604 for decimals empty on N, 9 in a length of 8, or negative, 602 for a name repeated in
  // another case, 600 for an empty name.
  const std::vector<Case> cases = {
      {{"preis;n;8;2", "Name;C;30;", "DATUM;D;", "NOTIZ;M;", "OK;L;", "x;Q;5;"},
       0,
       {"PREIS N 8 2", "NAME C 30 0", "DATUM D 8 0", "NOTIZ M 10 0", "OK L 1 0", "X C 5 0"}},
      {{" kundennummer_lang ;C;5;"}, 0, {"KUNDENNUMM C 5 0"}},
      {{"\xE4rger;C;5;"}, 0, {"\xC4RGER C 5 0"}},
      {{"A;C;5;", "", "  ", "B;C;5;"}, 0, {"A C 5 0", "B C 5 0"}},
      {{"NAME;C;10"}, 603, {}},
      {{"PREIS;N;8;"}, 604, {}},
      {{"PREIS;N;8;9"}, 604, {}},
      {{"PREIS;N;8;-1"}, 604, {}},
      {{"NAME;C;300;"}, 603, {}},
      {{"NAME;C;0;"}, 603, {}},
      {{"NAME;C;abc;"}, 603, {}},
      {{"A;C;5;", "a;N;3;0"}, 602, {}},
      {{";C;5;"}, 600, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    // DbError is global; clearing it before each case lets a success be seen as number 0.
    ClearDbError();
    std::vector<NewField> fields;
    bool ok = ParseStructure(c.lines, fields);
    EXPECT_EQ(ok, c.message == 0);
    EXPECT_EQ(DbError.number, c.message);
    if (!ok) continue;
    std::vector<std::string> described;
    for (const NewField& f : fields)
      described.push_back(f.name + " " + f.type + " " + std::to_string(f.length) + " " + std::to_string(f.decimals));
    EXPECT_EQ(described, c.described);
  }
  std::vector<std::string> too_long;
  // 129 fields of 255 characters, 32895 bytes in all, are refused with the same message as a bad
  // field length.
  for (int i = 0; i < 129; ++i) too_long.push_back("F" + std::to_string(i) + ";C;255;");
  std::vector<NewField> fields;
  ClearDbError();
  EXPECT_FALSE(ParseStructure(too_long, fields));
  EXPECT_EQ(DbError.number, 603);
}

TEST(StructureFile, TextLinesEndAtCrAndCtrlZ) {
  // Lines end at CR and an LF right after a CR is dropped, while a lone LF stays in its line; 0x1A
  // ends the text, so d is never read, and the CR before the marker still closes the line holding
  // c and its LF.
  EXPECT_EQ(TextLines("a\r\nb\rc\n\r\x1A"
                      "d"),
            (std::vector<std::string>{"a", "b", "c\n"}));
  EXPECT_EQ(TextLines(""), std::vector<std::string>{});
}

// Feeds the whole memo to an 80-column breaker; Finish closes the last line only when Feed saw no
// 0x1A, and end_position receives where Feed stopped.
std::vector<std::string> Break(const std::string& memo, int32_t& end_position, bool& ended) {
  MemoLineBreaker breaker(80);
  end_position = 0;
  ended = breaker.Feed(reinterpret_cast<const uint8_t*>(memo.data()), memo.size(), end_position);
  if (!ended) breaker.Finish();
  return breaker.lines();
}

TEST(MemoLines, BreaksAndMarks) {
  int32_t end = 0;
  bool ended = false;
  EXPECT_EQ(Break("eins\r\nzwei\r\n\x1A", end, ended), (std::vector<std::string>{"eins", "zwei"}));
  EXPECT_TRUE(ended);
  // The marker is the 13th byte, index 12, so 13 is the position just past it.
  EXPECT_EQ(end, 13);
  // 0x8D after a word becomes a blank, after a hyphen or a blank it vanishes, so the four pieces
  // join into one line; a leading 0x8D is dropped as well.
  EXPECT_EQ(Break("weich\x8D"
                  "bruch-\x8D"
                  "x \x8D"
                  "y\x1A",
                  end, ended),
            (std::vector<std::string>{"weich bruch-x y"}));
  EXPECT_EQ(Break("\x8D"
                  "a\x1A",
                  end, ended),
            (std::vector<std::string>{"a"}));
  EXPECT_EQ(Break("\x1A", end, ended), (std::vector<std::string>{}));  // an empty memo has no line
  // An empty line between two CR LF pairs is kept as an empty line, while an empty memo gives no
  // line at all.
  EXPECT_EQ(Break("a\r\n\r\n\x1A", end, ended), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(Break("ohne Ende", end, ended), (std::vector<std::string>{"ohne Ende"}));
  EXPECT_FALSE(ended);
}

TEST(MemoLines, LongLinesBreakAfterTheLastBlankOrHyphen) {
  // Words of six characters each, wort, a digit from the length modulo 7 and a blank, repeated
  // until the text reaches 600 characters.
  std::string words;
  while (words.size() < 600) words += "wort" + std::to_string(words.size() % 7) + " ";
  words += "\x1A";
  int32_t end = 0;
  bool ended = false;
  std::vector<std::string> lines = Break(words, end, ended);
  std::string joined;
  for (const std::string& l : lines) {
    // A line holds up to 80 characters plus the blank or hyphen it breaks after, which may stand
    // in column 81; every line but the last ends with a blank, and joining them gives the memo
    // back without its marker.
    EXPECT_LE(l.size(), 81u);
    if (l.size() == 81) {
      EXPECT_TRUE(l.back() == ' ' || l.back() == '-');
    }
    if (&l != &lines.back()) {
      EXPECT_EQ(l.back(), ' ');
    }
    joined += l;
  }
  EXPECT_EQ(joined + "\x1A", words);
  std::vector<std::string> solid = Break(std::string(170, 'x') + "\x1A", end, ended);
  // Without a blank or hyphen the text is cut hard every 80 characters: 170 gives 80, 80 and 10.
  EXPECT_EQ(solid, (std::vector<std::string>{std::string(80, 'x'), std::string(80, 'x'), std::string(10, 'x')}));
  std::vector<std::string> hyphen = Break(std::string(70, 'a') + "-" + std::string(20, 'b') + "\x1A", end, ended);
  // The 70 a's and the hyphen make 71 characters; the whole 91 do not fit in 80, so the break
  // comes after the hyphen.
  EXPECT_EQ(hyphen, (std::vector<std::string>{std::string(70, 'a') + "-", std::string(20, 'b')}));
}

TEST(MemoLines, BlockNumbers) {
  // The number field is ten characters, padded with blanks on either side; all blanks read as 0,
  // while trailing letters, a minus sign or 11 digits give -1.
  EXPECT_EQ(MemoBlockNumber("         5"), 5);
  EXPECT_EQ(MemoBlockNumber("          "), 0);
  EXPECT_EQ(MemoBlockNumber("5         "), 5);
  EXPECT_EQ(MemoBlockNumber("  12x     "), -1);
  EXPECT_EQ(MemoBlockNumber("-3"), -1);
  EXPECT_EQ(MemoBlockNumber("99999999999"), -1);
}

}  // namespace
}  // namespace morven
