// The table functions (0x47, 0x48, 0xD2 to 0xE3) and commands (MAKEINDEX, MAKETABLE).
// Each one clears the engine's error state when it starts and, except 0xD3 and 0xD8,
// reports a failure recorded during its work as a warning before it returns its result.
#include "data/dbase/dbase_functions.h"

#include <optional>
#include <string>
#include <vector>

#include "console/console_state.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/registration/system_variable_readers.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "data/data_state.h"
#include "data/dbase/dbase_create.h"
#include "data/dbase/dbase_fields.h"
#include "data/dbase/dbase_index.h"
#include "data/dbase/dbase_memo.h"
#include "data/dbase/dbase_pack.h"
#include "data/dbase/dbase_table.h"
#include "data/dbase/format/dbase_error.h"
#include "data/files/file_slots.h"
#include "functions/text/string_functions.h"
#include "platform/codepage.h"
#include "platform/posix/host/diagnostics.h"
#include "ui/string_list.h"

namespace morven {
namespace {

// True while field texts are stored in the OEM code page: the console's text font 1.
bool OemFieldText() { return TextFont == 1; }

// OEM to ANSI (field texts read) and ANSI to OEM (values and search texts handed in),
// when `convert`.
ShortString FieldTextToProgram(std::string_view text, bool convert) {
  ShortString out(text);
  if (convert) OemToAnsiText(out);
  return out;
}

ShortString ProgramTextToField(std::string_view text, bool convert) {
  ShortString out(text);
  if (convert) AnsiToOemText(out);
  return out;
}

// How the engine opens files: as the program's file open mode says now.
OpenMode CurrentOpenMode() { return OpenMode{OpenModeAccess(), FileOpenMode}; }

// The program has ended: nobody can be warned any more, so the log gets it.
void ReportCloseAtEnd(int32_t slot) {
  platform::Diagnose("closing table %d: message %d %.*s", static_cast<int>(slot), static_cast<int>(DbError.number),
                     static_cast<int>(DbError.detail.length), DbError.detail.bytes);
}

void CloseTablesAtEnd() { CloseAllTables(ReportCloseAtEnd); }

// Without it the appended records past the header's count would be lost.
const ShutdownStep kTablesAtEnd{ShutdownPhase::CloseTables, "tables", CloseTablesAtEnd};

// The one place where a failure the engine recorded reaches the program: as a warning.
void WarnDbError() {
  if (!DbErrorSet()) return;
  const DbErrorState error = DbError;
  RunWarning(error.number, error.detail.View());
}

// Whether a failure the engine recorded during a table function is reported as a
// warning at its end, or told by the function's result alone.
enum class Report { kWarning, kResultOnly };

// The frame of every table function: the engine's error state is cleared first, before
// any argument is read, and a failure recorded from then on is reported at the end.
template <typename Body>
void TableCall(Body body, Report report = Report::kWarning) {
  ClearDbError();
  body();
  if (report == Report::kWarning) WarnDbError();
}

// The dbase channel: an operation on the CurrentTable, with its record number after it.
void TraceTable(std::string_view what, const std::string& detail = std::string()) {
  std::string text = std::string(what) + " #" + std::to_string(CurrentTable);
  if (!detail.empty()) text += " " + detail;
  if (const DbTable* t = TableInSlot(CurrentTable)) {
    text += ": record " + std::to_string(t->record.number) + " of " + std::to_string(t->file->record_count);
    if (t->record.at_end) text += ", at end";
  }
  if (DbErrorSet()) text += ", error " + std::to_string(DbError.number);
  TraceEvent(TraceChannel::kDbase, text);
}

// The CurrentTable's table; message 610 when its slot holds none.
DbTable& CurrentTableOrStop() {
  DbTable* t = TableInSlot(CurrentTable);
  if (t == nullptr) RunError(610, "");
  return *t;
}

// Reads a table slot argument "#n": message 105 without "#", 609 outside 1..15.
int32_t ReadTableSlot(char context) {
  if (RestOfLine.empty() || RestOfLine.front() != '#') RunError(105, "");
  RestOfLine = TrimBlanks(RestOfLine.substr(1));
  ReadArgument(context, kKindAny);
  if (IntValue < 1 || IntValue > kTableSlots) RunError(609, "");
  return IntValue;
}

// A table function on the CurrentTable: `read` takes the arguments, then the table is
// looked up (the run stops without one) and `work` does the rest on it.
template <typename Read, typename Work>
void OnCurrentTable(Read read, Work work, Report report = Report::kWarning) {
  TableCall(
      [&] {
        read();
        work(CurrentTableOrStop());
      },
      report);
}

template <typename Work>
void OnCurrentTable(Work work) {
  OnCurrentTable([] {}, work);
}

// True when an unquoted "," comes before the closing parenthesis: one more argument.
bool AnotherArgumentFollows() {
  size_t comma = FindTopLevel(',', RestOfLine);
  size_t paren = FindTopLevel(')', RestOfLine);
  return comma != 0 && (paren == 0 || comma < paren);
}

struct PositionWord {
  std::string_view word;
  MoveTarget target;
};
constexpr PositionWord kPositionWords[] = {
    {"TOP", MoveTarget::First}, {"|<", MoveTarget::First}, {"BOTTOM", MoveTarget::Last},   {">|", MoveTarget::Last},
    {"NEXT", MoveTarget::Next}, {">", MoveTarget::Next},   {"PREV", MoveTarget::Previous}, {"<", MoveTarget::Previous},
};

// The move a position word names, compared after upper-casing; Record for any other
// text. The words are ASCII, and upper-casing turns no other byte into ASCII, so
// folding a-z alone compares the same (without a copy of the argument).
MoveTarget PositionTarget(std::string_view text) {
  for (const PositionWord& p : kPositionWords) {
    if (p.word.size() != text.size()) continue;
    size_t i = 0;
    while (i < text.size() && (text[i] >= 'a' && text[i] <= 'z' ? text[i] - 32 : text[i]) == p.word[i]) ++i;
    if (i == text.size()) return p.target;
  }
  return MoveTarget::Record;
}

// The field of a number counted from 1, or -1.
int FieldOfNumber(const DbTable& t, int32_t number) {
  return number < 1 || number > static_cast<int32_t>(t.file->fields.size()) ? -1 : number - 1;
}

// No field answers to the name or number the program gave: none is current any more.
void MissingField(DbTable& t, int32_t code, std::string_view detail) {
  ForgetField(t);
  SetDbError(code, detail);
}

// The field's text, or an empty text when the field (index -1) is missing.
void FieldRead(DbTable& t, int index, int32_t missing, std::string_view detail) {
  if (index < 0) {
    MissingField(t, missing, detail);
    StringResult("");
    return;
  }
  SelectField(t, index);
  // The common case without the OEM font copies the bytes once, straight into the result.
  if (OemFieldText()) StringResult(FieldTextToProgram(FieldBytes(t, index), true).View());
  else StringResult(FieldBytes(t, index));
}

// 1 when the value went into the field; 0 when the field (index -1) is missing or a
// memo field, which changes only through the memo functions.
void FieldWrite(DbTable& t, int index, std::string_view value, int32_t missing, std::string_view detail) {
  if (index < 0) {
    MissingField(t, missing, detail);
    IntegerResult(0);
    return;
  }
  SelectField(t, index);
  if (t.file->fields[static_cast<size_t>(index)].type == 'M') {
    IntegerResult(0);
    return;
  }
  if (OemFieldText()) PutFieldBytes(t, index, ProgramTextToField(value, true).View());
  else PutFieldBytes(t, index, value);
  IntegerResult(1);
}

void Mark(char flag) {
  OnCurrentTable([flag](DbTable& t) {
    t.record.buffer[0] = static_cast<uint8_t>(flag);
    t.record.deleted = flag == '*';
    WriteRecord(t, t.record.number);
    IntegerResult(t.record.number);
    if (Tracing(TraceChannel::kDbase)) TraceTable(flag == '*' ? "delete" : "recall");
  });
}

// Upper case as the console has it, on a copy.
ShortString Upper(std::string_view text) {
  ShortString s(text);
  UpperText(s);
  return s;
}

bool LocateMatches(std::string_view field, std::string_view wanted, int32_t mode) {
  switch (mode) {
    case 0: return field.find(wanted) != std::string_view::npos;
    case 1: return field.substr(0, wanted.size()) == wanted;
    case 2: return TrimBlanks(field) == TrimBlanks(wanted);
    default: return false;
  }
}

// The last arguments of locate and seek: a text, optionally followed by a mode.
void ReadTextAndMode(ShortString& text, int32_t& mode) {
  bool with_mode = AnotherArgumentFollows();
  text = ReadTextForm(with_mode ? ',' : ')');
  if (with_mode) mode = ReadIntegerForm(')');
}

// From the current record on, the first record whose field matches; 0 when none does.
void LocateFrom(DbTable& t, int index, std::string_view wanted, int32_t mode) {
  SelectField(t, index);
  while (!t.record.at_end) {
    if (LocateMatches(Upper(FieldBytes(t, index)).View(), wanted, mode)) {
      IntegerResult(t.record.number);
      return;
    }
    const int32_t before = t.record.number;
    MoveTo(t, MoveTarget::Next);
    // A move that fails leaves the record where it was: nothing more to search.
    if (DbErrorSet() || (t.record.number == before && !t.record.at_end)) return;
  }
}

}  // namespace

void MakeIndexCommand() {
  ShortString expression, name;
  OnCurrentTable(
      [&] {
        expression = ReadTextForm('>');
        name = ReadTextForm(' ', kKindRawString);
        LineHandled = true;
        if (name.View().find_first_of(" ,") != std::string_view::npos) RunError(616, name.View());
      },
      [&](DbTable& t) { CreateIndex(t, expression.View(), name.View(), CurrentOpenMode()); });
}

void MakeTableCommand() {
  TableCall([] {
    const ShortString table = ReadTextForm('>', kKindRawString);
    const ShortString structure = ReadTextForm(' ', kKindRawString);
    LineHandled = true;
    CreateTable(table.View(), structure.View(), CurrentOpenMode());
  });
}

namespace {

// The table variables read the current slot's table; without one, an empty table's
// values.
const DbTable& CurrentOrNone() {
  static const DbTable kNone{};
  const DbTable* t = TableInSlot(CurrentTable);
  return t != nullptr ? *t : kNone;
}

}  // namespace

void DbRecordCountVariable() { LongValue = CurrentOrNone().file->record_count; }
void DbHeaderLengthVariable() { IntValue = CurrentOrNone().file->header_length; }
void DbRecordLengthVariable() { IntValue = CurrentOrNone().file->record_length; }
void DbRecordNumberVariable() { LongValue = CurrentOrNone().record.number; }
void DbFieldCountVariable() { IntValue = CurrentOrNone().file->field_count; }
void DbUpdatedVariable() { StringValue = CurrentOrNone().file->update_date; }

void DbFieldTypeVariable() {
  const DbTable* t = TableInSlot(CurrentTable);
  StringValue.Assign(t != nullptr ? std::string_view(&t->field.type, 1) : std::string_view());
}

void DbFieldDecimalsVariable() { IntValue = CurrentOrNone().field.decimals; }
void DbFieldLengthVariable() { IntValue = CurrentOrNone().field.length; }
void DbFieldNumberVariable() { IntValue = CurrentOrNone().field.number; }
void DbFieldNameVariable() { StringValue = CurrentOrNone().field.name; }
void DbDeletedVariable() { IntValue = CurrentOrNone().record.deleted ? 1 : 0; }
void DbEofVariable() { IntValue = CurrentOrNone().record.at_end ? 1 : 0; }
void DbHasMemoVariable() { LongValue = CurrentOrNone().file->has_memo ? 1 : 0; }
void DbVersionVariable() { LongValue = CurrentOrNone().file->header[0] & 3; }

// The memo functions move a memo's lines between the table and the StringList, which
// holds as many lines as a memo may have.
static_assert(kMaxMemoLines == kStringListCapacity, "a memo is read into the StringList");

void MemoReadFunction() {
  ShortString name;
  OnCurrentTable([&] { name = ReadTextForm(')'); },
                 [&](DbTable& t) {
                   std::vector<std::string> lines;
                   const int32_t result = ReadMemoField(t, name.View(), lines);
                   if (result != -1) {
                     string_list::Clear();
                     for (const std::string& line : lines) string_list::Add(line);
                   }
                   IntegerResult(result);
                 });
}

void MemoWriteFunction() {
  ShortString name;
  OnCurrentTable([&] { name = ReadTextForm(')'); },
                 [&](DbTable& t) {
                   std::vector<std::string> lines;
                   for (int32_t i = 0; i < string_list::Count(); ++i) lines.emplace_back(string_list::Get(i)->View());
                   int32_t written = WriteMemoField(t, name.View(), lines);
                   IntegerResult(DbErrorSet() ? 0 : written);
                 });
}

void DbOpenFunction() {
  TableCall([] {
    int32_t n = ReadTableSlot(',');
    CurrentTable = n;
    const ShortString name = ReadTextForm(')', kKindRawString);
    const std::optional<int32_t> opened = OpenTable(n, name.View(), CurrentOpenMode());
    if (!opened) {
      // A file that is no table ends the run with the engine's message.
      const DbErrorState error = DbError;
      RunError(error.number, error.detail.View());
    }
    IntegerResult(*opened);
    if (Tracing(TraceChannel::kDbase)) TraceTable("open", QuotedForTrace(name.View()));
  });
}

void DbSelectFunction() {
  TableCall(
      [] {
        int32_t n = ReadTableSlot(')');
        CurrentTable = n;
        DbTable* t = TableInSlot(n);
        if (t == nullptr) RunError(610, "");
        IntegerResult(t->file->record_count);
        if (Tracing(TraceChannel::kDbase)) TraceTable("select");
      },
      Report::kResultOnly);
}

void DbGoFunction() {
  MoveTarget target = MoveTarget::Record;
  int32_t number = 0;
  OnCurrentTable(
      [&] {
        ReadArgument(')', kKindAny);
        target = PositionTarget(StringValue.View());
        number = LongValue;
      },
      [&](DbTable& t) {
        MoveTo(t, target, number);
        IntegerResult(t.record.number);
        if (Tracing(TraceChannel::kDbase)) TraceTable("go");
      });
}

void DbCloseFunction() {
  TableCall([] {
    int32_t n = ReadTableSlot(')');
    if (TableInSlot(n) == nullptr) RunError(610, "");
    IntegerResult(CloseTable(n));
    if (Tracing(TraceChannel::kDbase))
      TraceEvent(TraceChannel::kDbase, "close #" + std::to_string(n) + ": " + std::to_string(LongValue) + " records");
  });
}

void DbFieldFunction() {
  ShortString name;
  OnCurrentTable([&] { name = ReadTextForm(')'); },
                 [&](DbTable& t) { FieldRead(t, FindField(t, name.View()), kDbReadFieldName, name.View()); });
}

void DbFieldNumberFunction() {
  int32_t number = 0;
  OnCurrentTable(
      [&] { number = ReadIntegerForm(')'); },
      [&](DbTable& t) { FieldRead(t, FieldOfNumber(t, number), kDbReadFieldNumber, std::to_string(number)); });
}

void DbIndexFunction() {
  ShortString names;
  OnCurrentTable([&] { names = ReadTextForm(')', kKindRawString); },
                 [&](DbTable& t) {
                   MoveTo(t, MoveTarget::First);
                   bool attached = AttachIndexes(t, names.View(), CurrentOpenMode());
                   IntegerResult(attached && !DbErrorSet() ? 1 : 0);
                   if (Tracing(TraceChannel::kDbase)) TraceTable("index", QuotedForTrace(names.View()));
                 },
                 Report::kResultOnly);  // attaching never warns
}

void DbSeekFunction() {
  ShortString key;
  int32_t mode = 0;
  OnCurrentTable([&] { ReadTextAndMode(key, mode); },
                 [&](DbTable& t) {
                   IntegerResult(0);
                   t.record.found = false;
                   // Without an index nothing is searched.
                   if (t.index.active && t.index.files[0] != nullptr) {
                     NdxFullKeyMode = mode != 0;
                     int32_t record = t.index.files[0]->Search(ProgramTextToField(key.View(), OemFieldText()).View());
                     t.record.found = record >= 1;
                     if (t.record.found) {
                       MoveTo(t, MoveTarget::Record, record);
                       IntegerResult(t.record.number);
                     }
                   }
                   if (Tracing(TraceChannel::kDbase))
                     TraceTable("seek", QuotedForTrace(key.View()) + (t.record.found ? " found" : " not found"));
                 });
}

void DbLocateFunction() {
  ShortString name, text;
  int32_t mode = 0;
  OnCurrentTable(
      [&] {
        name = ReadTextForm(',');
        ReadTextAndMode(text, mode);
      },
      [&](DbTable& t) {
        const ShortString wanted = Upper(ProgramTextToField(text.View(), OemFieldText()).View());
        int index = FindField(t, name.View());
        IntegerResult(0);
        // Without the field nothing can match: the search ends at once.
        if (index < 0) MissingField(t, kDbReadFieldName, name.View());
        else LocateFrom(t, index, wanted.View(), mode);
        if (Tracing(TraceChannel::kDbase))
          TraceTable("locate", platform::Cp1252ToUtf8(name.View()) + " " + QuotedForTrace(text.View()) +
                                   (LongValue != 0 ? " found" : " not found"));
      });
}

void DbPutFunction() {
  ShortString name, value;
  OnCurrentTable(
      [&] {
        name = ReadTextForm(',');
        value = ReadTextForm(')');
      },
      [&](DbTable& t) {
        FieldWrite(t, FindField(t, name.View()), value.View(), kDbWriteFieldName, name.View());
        if (Tracing(TraceChannel::kDbase))
          TraceTable("put", platform::Cp1252ToUtf8(name.View()) + " = " + QuotedForTrace(value.View()));
      });
}

void DbPutNumberFunction() {
  int32_t number = 0;
  ShortString value;
  OnCurrentTable(
      [&] {
        number = ReadIntegerForm(',');
        value = ReadTextForm(')');
      },
      [&](DbTable& t) {
        FieldWrite(t, FieldOfNumber(t, number), value.View(), kDbWriteFieldNumber, std::to_string(number));
      });
}

void DbWriteFunction() {
  int32_t n = 0;
  OnCurrentTable(
      [&] {
        ReadArgument(')', kKindAny);
        n = LongValue;
      },
      [&](DbTable& t) {
        IntegerResult(WriteRecord(t, n));
        if (Tracing(TraceChannel::kDbase)) TraceTable("write");
      });
}

void DbDeleteFunction() { Mark('*'); }

void DbRecallFunction() { Mark(' '); }

void DbPackFunction() {
  OnCurrentTable([](DbTable& t) {
    IntegerResult(PackTable(t, CurrentOpenMode()));
    if (Tracing(TraceChannel::kDbase)) TraceTable("pack");
  });
}

void DbAppendFunction() {
  OnCurrentTable([](DbTable& t) {
    IntegerResult(AppendRecord(t));
    if (Tracing(TraceChannel::kDbase)) TraceTable("append");
  });
}

}  // namespace morven
