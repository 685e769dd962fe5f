// The dBase engine through its own interface, linked without the interpreter: creating,
// opening, appending, reading, indexing and packing real files in a scratch directory,
// and the failures it records instead of raising.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/dbase/dbase_create.h"
#include "data/dbase/dbase_fields.h"
#include "data/dbase/dbase_index.h"
#include "data/dbase/dbase_memo.h"
#include "data/dbase/dbase_pack.h"
#include "data/dbase/dbase_table.h"
#include "data/dbase/format/dbase_error.h"
#include "platform/le_bytes.h"

namespace morven {
namespace {

// Read-write access. Every create, open, index, attach and pack call in these tests takes this
// same mode.
const OpenMode kMode{platform::Access::ReadWrite, 2};

// One record to append: the name and amount as field text, and the note as the memo's lines.
struct Customer {
  std::string name;
  std::string amount;
  std::vector<std::string> note;  // empty: no memo
};

class DbaseEngine : public ::testing::Test {
 protected:
  // Each test runs in its own directory, named by process id and test name. That directory becomes
  // the working directory, so the bare file names given to the engine resolve there. The recorded
  // error is cleared so that an error left over from a previous test cannot show up here.
  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("dbase-engine-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    ClearDbError();
  }
  void TearDown() override {
    // Every slot from 1 to kTableSlots is closed before the directory is removed, so no table
    // stays open from one test into the next.
    for (int32_t n = 1; n <= kTableSlots; ++n) CloseTable(n);
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  static void WriteFile(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, which flushes the bytes before the
    // engine reads the file.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // KUNDEN.DBF with a text, a numeric and a memo field, opened in slot 1.
  DbTable& CreateCustomers() {
    // Each line gives a field's name, its type letter, its length and its decimals, separated by
    // semicolons; the memo line gives no length.
    WriteFile("KUNDEN.STR", "NAME;C;10;\r\nBETRAG;N;8;2\r\nNOTIZ;M;\r\n");
    EXPECT_TRUE(CreateTable("KUNDEN", "KUNDEN.STR", kMode)) << DbError.detail.Str();
    // OpenTable returns the table's record count, which is 0 for a fresh table.
    EXPECT_EQ(OpenTable(1, "KUNDEN", kMode), 0);
    return *TableInSlot(1);
  }

  static void Append(DbTable& t, const Customer& c) {
    PutFieldBytes(t, FindField(t, "NAME"), c.name);
    PutFieldBytes(t, FindField(t, "BETRAG"), c.amount);
    if (!c.note.empty()) {
      // The memo is written into the current record before AppendRecord stores it. ASSERT inside
      // this void helper returns only from Append, and the test goes on.
      ASSERT_EQ(WriteMemoField(t, "NOTIZ", c.note), 1);
    }
    ASSERT_NE(AppendRecord(t), 0) << DbError.detail.Str();
  }

  static std::string Name(const DbTable& t) {
    std::string text(FieldBytes(t, FindField(t, "NAME")));
    // Trailing blanks are trimmed, so "Abel      " becomes "Abel". A name of all blanks gives npos
    // + 1 = 0 and so an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // The names in the order the moves give them (the master index's, when attached).
  static std::vector<std::string> NamesInOrder(DbTable& t) {
    std::vector<std::string> names;
    // Moves from the first record until the record reports at_end; each step reads the name of the
    // current record.
    for (MoveTo(t, MoveTarget::First); !t.record.at_end; MoveTo(t, MoveTarget::Next)) names.push_back(Name(t));
    return names;
  }

  std::filesystem::path home_, dir_;
};

TEST_F(DbaseEngine, AppendedRecordsAreCountedOnDiskAtOnceAndReadBack) {
  DbTable& t = CreateCustomers();
  Append(t, {"Meier", "12.50", {"erste Zeile", "zweite Zeile"}});
  Append(t, {"Abel", "3.00", {}});
  Append(t, {"Zorn", "1000.75", {"nur eine"}});

  // What a killed run leaves: the count and the end marker are on disk before the close.
  const std::string bytes = FileBytes("KUNDEN.DBF");
  // The header is read in place: a 32-bit record count at offset 4, then 16-bit header and record
  // lengths at offsets 8 and 10.
  const auto* head = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(platform::ReadLe32(head + 4), 3u);
  // The records end at header length + 3 × record length. The file must be exactly one byte
  // longer, and that byte is the end marker.
  const size_t end = platform::ReadLe16(head + 8) + 3u * platform::ReadLe16(head + 10);
  ASSERT_EQ(bytes.size(), end + 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[end]), kFileEnd);

  // CloseTable returns the record count of the table it closed.
  EXPECT_EQ(CloseTable(1), 3);
  // A lower-case name that includes the extension opens the same file.
  ASSERT_EQ(OpenTable(2, "kunden.dbf", kMode), 3);
  DbTable& again = *TableInSlot(2);
  EXPECT_EQ(NamesInOrder(again), (std::vector<std::string>{"Meier", "Abel", "Zorn"}));
  MoveTo(again, MoveTarget::Record, 3);
  // The numeric field keeps the text exactly as it was put, padded with blanks: "1000.75" has
  // seven characters in an eight-wide field.
  EXPECT_EQ(std::string(FieldBytes(again, FindField(again, "BETRAG"))), "1000.75 ") << "as it was put";
  std::vector<std::string> lines;
  EXPECT_GT(ReadMemoField(again, "NOTIZ", lines), 0);
  EXPECT_EQ(lines, std::vector<std::string>{"nur eine"});
  MoveTo(again, MoveTarget::Record, 1);
  lines.clear();
  ReadMemoField(again, "NOTIZ", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"erste Zeile", "zweite Zeile"}));
  // Asking a non-memo field for its memo returns -1, and the check below shows that no error is
  // recorded for it.
  EXPECT_EQ(ReadMemoField(again, "NAME", lines), -1) << "a field that is no memo field";
  EXPECT_FALSE(DbErrorSet());
}

TEST_F(DbaseEngine, TwoSlotsOnOneFileSeeEachOthersAppends) {
  DbTable& first = CreateCustomers();
  ASSERT_EQ(OpenTable(2, "kunden", kMode), 0);
  DbTable& second = *TableInSlot(2);
  Append(first, {"Meier", "1", {}});
  Append(second, {"Abel", "2", {}});
  // An append through either slot updates the record count that both slots see.
  EXPECT_EQ(first.file->record_count, 2);
  EXPECT_EQ(second.file->record_count, 2);
  CloseTable(1);
  EXPECT_EQ(CloseTable(2), 2);
  ASSERT_EQ(OpenTable(1, "KUNDEN", kMode), 2);
  EXPECT_EQ(NamesInOrder(*TableInSlot(1)), (std::vector<std::string>{"Meier", "Abel"}));
}

TEST_F(DbaseEngine, TheMasterIndexOrdersMovesFollowsAppendsAndIsFoundAgain) {
  DbTable& t = CreateCustomers();
  for (const char* name : {"Meier", "Abel", "Zorn"}) Append(t, {name, "1", {}});
  // The new index becomes the master index, so moves follow its key order instead of record order.
  ASSERT_TRUE(CreateIndex(t, "NAME", "KNAME", kMode)) << DbError.detail.Str();
  EXPECT_EQ(NamesInOrder(t), (std::vector<std::string>{"Abel", "Meier", "Zorn"}));
  Append(t, {"Berg", "1", {}});
  EXPECT_EQ(NamesInOrder(t), (std::vector<std::string>{"Abel", "Berg", "Meier", "Zorn"}));
  // Search returns the record number of a key: Meier is record 1 and Berg, appended later, is
  // record 4.
  EXPECT_EQ(t.index.files[0]->Search("Meier"), 1);
  EXPECT_EQ(t.index.files[0]->Search("Berg"), 4);

  CloseTable(1);
  ASSERT_EQ(OpenTable(1, "KUNDEN", kMode), 4);
  DbTable& again = *TableInSlot(1);
  // After reopening, the index is no longer in force until it is attached again by name.
  ASSERT_TRUE(AttachIndexes(again, "KNAME", kMode));
  EXPECT_EQ(NamesInOrder(again), (std::vector<std::string>{"Abel", "Berg", "Meier", "Zorn"}));
}

TEST_F(DbaseEngine, TheShapeOfAnIndexComesFromItsFields) {
  DbTable& t = CreateCustomers();
  struct Case {
    const char* expression;
    bool indexable;
    int32_t key_length;
    bool numeric;
  };
  // Key lengths add up across fields: NAME+BETRAG is 10 + 8 = 18, and the key is not numeric
  // because it mixes text with a number. A leading blank and lower case are accepted. An unknown
  // field or an empty expression fails with kDbBadExpression.
  for (const Case& c :
       {Case{"NAME", true, 10, false}, Case{"BETRAG", true, 8, true}, Case{"NAME+BETRAG", true, 18, false},
        Case{" name", true, 10, false}, Case{"NIX", false, 0, false}, Case{"", false, 0, false}}) {
    // The error is cleared for each case, so the code checked belongs to this case alone.
    ClearDbError();
    const std::optional<IndexShape> shape = ShapeOfIndex(t, c.expression);
    ASSERT_EQ(shape.has_value(), c.indexable) << c.expression;
    if (!shape) {
      EXPECT_EQ(DbError.code, kDbBadExpression) << c.expression;
      continue;
    }
    EXPECT_EQ(shape->key_length, c.key_length) << c.expression;
    EXPECT_EQ(shape->numeric, c.numeric) << c.expression;
  }
}

TEST_F(DbaseEngine, PackingDropsDeletedRecordsKeepsMemosAndRebuildsIndexes) {
  DbTable& t = CreateCustomers();
  Append(t, {"Meier", "1", {"Meiers Notiz"}});
  Append(t, {"Abel", "2", {"Abels Notiz", "lang"}});
  Append(t, {"Zorn", "3", {"Zorns Notiz"}});
  ASSERT_TRUE(CreateIndex(t, "NAME", "KNAME", kMode));
  MoveTo(t, MoveTarget::Record, 2);
  // A '*' in the first byte of the record buffer marks the record deleted. WriteRecord then stores
  // the buffer and returns its record number, 2.
  t.record.buffer[0] = '*';
  ASSERT_EQ(WriteRecord(t, 0), 2);

  // PackTable returns the number of records left, 2 of the 3.
  EXPECT_EQ(PackTable(t, kMode), 2);
  EXPECT_FALSE(DbErrorSet()) << DbError.detail.Str();
  EXPECT_EQ(t.file->record_count, 2);
  EXPECT_FALSE(t.index.active) << "packing detaches the indexes";
  EXPECT_EQ(NamesInOrder(t), (std::vector<std::string>{"Meier", "Zorn"}));
  // Zorn has moved up to record 2, and its memo is still read through the new position.
  MoveTo(t, MoveTarget::Record, 2);
  std::vector<std::string> lines;
  ReadMemoField(t, "NOTIZ", lines);
  EXPECT_EQ(lines, std::vector<std::string>{"Zorns Notiz"});

  // The index file was rebuilt for the packed table: attached again, it is right.
  ASSERT_TRUE(AttachIndexes(t, "KNAME", kMode));
  EXPECT_EQ(NamesInOrder(t), (std::vector<std::string>{"Meier", "Zorn"}));
  // Search gives 0 for a key that is no longer in the index.
  EXPECT_EQ(t.index.files[0]->Search("Abel"), 0);
  // The file ends after the two records left and the end marker.
  const size_t record_length = static_cast<size_t>(t.file->record_length);
  EXPECT_EQ(CloseTable(1), 2);
  const std::string bytes = FileBytes("KUNDEN.DBF");
  // The file's expected size is the header length + 2 records + 1 end-marker byte.
  EXPECT_EQ(bytes.size(),
            platform::ReadLe16(reinterpret_cast<const uint8_t*>(bytes.data()) + 8) + 2 * record_length + 1);
}

TEST_F(DbaseEngine, FailuresAreRecordedAndLeaveNothingBehind) {
  WriteFile("KEINE.DBF", "das ist keine Tabelle, nur Text");
  // A file that is not a table fails with kDbNotDbase and leaves slot 3 empty.
  EXPECT_EQ(OpenTable(3, "KEINE", kMode), std::nullopt);
  EXPECT_EQ(DbError.code, kDbNotDbase);
  EXPECT_EQ(TableInSlot(3), nullptr);

  ClearDbError();
  // A missing file also fails, records an error and leaves the slot empty.
  EXPECT_EQ(OpenTable(3, "FEHLT", kMode), std::nullopt);
  EXPECT_TRUE(DbErrorSet());
  EXPECT_EQ(TableInSlot(3), nullptr);

  struct Case {
    const char* structure;
    int32_t code;
  };
  // A field name repeated in another case is a duplicate. A length of 0 is rejected, and so are 9
  // decimals in an 8-wide numeric field. No .DBF file may be left behind by any of these failures.
  for (const Case& c : {Case{"NAME;C;10;\r\nname;C;5;\r\n", kDbDuplicateName}, Case{"NAME;C;0;\r\n", kDbBadLength},
                        Case{"PREIS;N;8;9\r\n", kDbBadDecimals}}) {
    ClearDbError();
    WriteFile("FALSCH.STR", c.structure);
    EXPECT_FALSE(CreateTable("FALSCH", "FALSCH.STR", kMode)) << c.structure;
    EXPECT_EQ(DbError.code, c.code) << c.structure;
    EXPECT_FALSE(std::filesystem::exists("FALSCH.DBF")) << c.structure;
  }
  ClearDbError();
  // A structure file that does not exist fails with its own error code, kDbStructureMissing.
  EXPECT_FALSE(CreateTable("FALSCH", "GIBTESNICHT.STR", kMode));
  EXPECT_EQ(DbError.code, kDbStructureMissing);
}

}  // namespace
}  // namespace morven
