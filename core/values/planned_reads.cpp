#include "core/values/planned_reads.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>

#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/fixed_reads.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/variables/arrays.h"

namespace morven {

PlanFeed* ActivePlanFeed = nullptr;

namespace {}  // namespace

struct PlannedCall {
  // Where the separator registers are left after the call's ")".
  enum class After : uint8_t {
    kAsArgumentsLeftThem,  // text follows that is not the context's separator
    kEndOfText,            // nothing follows
    kSeparator,            // the context's separator follows and is taken
  };
  BuiltinFunction function = nullptr;
  uint8_t code = 0;
  PlannedRead* arguments = nullptr;
  uint8_t argument_count = 0;
  After after = After::kAsArgumentsLeftThem;
  char separator = ' ';
  uint16_t rest_at_arguments = 0;  // bytes of the text from the first argument
  uint16_t rest_after = 0;         // bytes of the text left after the call
  // The computation on operands, when the call reads its arguments itself, and what the
  // function does between its reads.
  OperandFunction on_operands = nullptr;
  OperandCheck check_first = nullptr;
  // The computation on two whole operands, when the call reads neither.
  WholeOperandFunction on_wholes = nullptr;
};

namespace {

// Plans never move once made: running one may plan others.
std::deque<std::unique_ptr<PlannedRead[]>> g_read_lists;
std::deque<PlannedCall> g_calls;
// Per program position and context: the call's plan, or nullptr for a call that cannot
// be planned.
LineCache<PlannedCall*> g_calls_at;

const bool g_registered = OnProgramLoaded([] {
  g_read_lists.clear();
  g_calls.clear();
  g_calls_at.Clear();
});

// Whether the item is an integer whose read reads nothing else and can raise nothing
// (a variable's guard checked first): an integer variable, or a literal spelt as a
// whole number whose float form is the same.
bool IsIntegerItem(const PlannedRead& read) {
  const ArgumentEntry& e = read.entry;
  if (read.call != nullptr || e.item != Item::kPlain || read.kind != kKindAny) return false;
  if (e.plain.kind == PlainItem::kNumber)
    return e.plain.value_type == kTypeLong && e.plain.float_value == e.plain.long_value;
  return e.plain.suffix == '&' || e.plain.suffix == '%';
}

// Whether a number literal is spelt as its digits alone (its text is then made when read).
bool SpeltAsDigits(const ArgumentEntry& e) {
  return e.plain.value_type == kTypeLong &&
         FormatInteger(e.plain.long_value, 0).View() == CachedText(e.text_offset, e.text_length);
}

// Whether the item is a whole operand whose read leaves nothing but its value and the
// text of its value: an integer variable, or a literal spelt as its digits alone.
bool IsWholeItem(const PlannedRead& read) {
  if (!IsIntegerItem(read)) return false;
  return read.entry.plain.kind != PlainItem::kNumber || SpeltAsDigits(read.entry);
}

// Plans the call at the front of `rest` ("@" and its code) read in `context`, and
// moves `rest` past it as the text path would; nullptr when it cannot be planned.
PlannedCall* PlanCall(std::string_view& rest, char context) {
  if (rest.size() < 2) return nullptr;
  const auto code = static_cast<uint8_t>(rest[1]);
  const char* reads = FixedReadsOfFunction(code);
  const BuiltinFunction function = BuiltinFunctionOf(code);
  if (reads == nullptr || function == nullptr) return nullptr;
  rest.remove_prefix(2);
  const auto rest_at_arguments = static_cast<uint16_t>(rest.size());

  std::vector<PlannedRead> arguments;
  for (const char* r = reads; r[0] != '\0' && r[1] != '\0'; r += 2) {
    PlannedRead argument;
    if (!PlanRead(rest, r[0], ReadKindOf(r[1]), argument)) return nullptr;
    arguments.push_back(argument);
  }
  PlannedCall call;
  call.function = function;
  call.code = code;
  call.rest_at_arguments = rest_at_arguments;
  // The function's ")", then the context's separator, as ReadFunctionCall takes them.
  if (!rest.empty() && rest.front() == ')') rest.remove_prefix(1);
  if (rest.empty()) {
    call.after = PlannedCall::After::kEndOfText;
  } else if (rest.front() == context || (context == 'p' && (rest.front() == ',' || rest.front() == ';'))) {
    call.after = PlannedCall::After::kSeparator;
    call.separator = rest.front();
    rest.remove_prefix(1);
  }
  call.rest_after = static_cast<uint16_t>(rest.size());
  call.arguments = KeepReads(arguments);
  call.argument_count = static_cast<uint8_t>(arguments.size());
  if (arguments.size() == 2) {
    call.on_operands = OperandFunctionOf(code);
    call.check_first = OperandCheckOf(code);
  }
  if (call.on_operands != nullptr && IsIntegerItem(arguments[0]) && IsWholeItem(arguments[1]))
    call.on_wholes = WholeOperandFunctionOf(code);
  g_calls.push_back(call);
  return &g_calls.back();
}

[[noreturn]] void PlanFault(const PlanFeed& feed, const char* what) {
  std::fprintf(stderr, "morvrun: internal fault: function code 0x%02X %s than its list of reads says\n", feed.code,
               what);
  std::abort();
}

// Where the call's ")" and the context's separator leave the registers and the line.
void FinishCall(const PlannedCall& call, char context, const char* text_end) {
  switch (call.after) {
    case PlannedCall::After::kEndOfText:
      ArgSeparator = ' ';
      if (context == 'p') ArgListEnd = true;
      break;
    case PlannedCall::After::kSeparator: ArgSeparator = call.separator; break;
    case PlannedCall::After::kAsArgumentsLeftThem: break;
  }
  RestOfLine = std::string_view(text_end - call.rest_after, call.rest_after);
}

void RunCall(const PlannedCall& call, char context, const char* text_end) {
  if (call.on_operands != nullptr) {
    // What the function does, without its feed: its two reads, its check of the first
    // operand between them, its computation. The operands are the registers after each
    // read, as the function takes them: a second argument that fills no number (a
    // quoted string, a missing name) leaves the first's.
    PlannedRead& first = call.arguments[0];
    PlannedRead& second = call.arguments[1];
    RestOfLine = std::string_view(text_end - call.rest_at_arguments, call.rest_at_arguments);
    first.run(first, text_end);
    const Operand a{IntValue, LongValue, FloatValue};
    if (call.check_first != nullptr) call.check_first(a);
    second.run(second, text_end);
    RunOnOperands(call.on_operands, a, Operand{IntValue, LongValue, FloatValue});
    FinishCall(call, context, text_end);
    return;
  }
  PlanFeed feed{call.arguments, call.arguments + call.argument_count, text_end, false, call.code};
  {
    // The outer feed (if any) is put back however the function ends.
    struct Scope {
      PlanFeed* outer = ActivePlanFeed;
      ~Scope() { ActivePlanFeed = outer; }
    } scope;
    ActivePlanFeed = &feed;
    RestOfLine = std::string_view(text_end - call.rest_at_arguments, call.rest_at_arguments);
    RunBuiltin(call.function);
  }
  if (feed.next != feed.end) PlanFault(feed, "read fewer arguments");
  FinishCall(call, context, text_end);
}

// ---- The reads, by what the item is --------------------------------------------------

// What reading an item does besides its value: RestOfLine moves past it, the
// separator is the one that ended it, and in the list context ArgListEnd tells whether
// it was the last.
[[gnu::always_inline]] inline void ItemEffects(const PlannedRead& read, const char* text_end) {
  if (read.context == 'p') ArgListEnd = read.entry.split.list_end;
  RestOfLine = std::string_view(text_end - read.rest_after, read.rest_after);
  ArgSeparator = read.entry.split.separator;
}

// A kind other than any is checked, as after every read.
[[gnu::always_inline]] inline void CheckReadKind(const PlannedRead& read) {
  if (read.kind != kKindAny) CheckKind(read.kind);
}

void ReadItem(PlannedRead& read, const char* text_end) {
  ValueType = kTypeNone;
  ItemEffects(read, text_end);
  ReadRememberedItem(read.entry, read.item);
  CheckReadKind(read);
}

// An array element with a plan of its own: the plan, and the long way when it fails.
void ReadElement(PlannedRead& read, const char* text_end) {
  ValueType = kTypeNone;
  ItemEffects(read, text_end);
  if (!ReadPlannedElement(read.entry.element)) ReadRememberedItem(read.entry, read.item);
  CheckReadKind(read);
}

// An integer or long variable: its guard, and the long way when the guard fails.
template <VariableTable<int32_t>& Table, uint8_t Type>
void ReadIntegerVariable(PlannedRead& read, const char* text_end) {
  ItemEffects(read, text_end);
  if (int32_t* v = Table.Remembered(read.entry.guard)) LoadInteger(*v, Type);
  else ReadRememberedItem(read.entry, read.item);
  CheckReadKind(read);
}

void ReadFloatVariable(PlannedRead& read, const char* text_end) {
  ItemEffects(read, text_end);
  if (double* v = FloatVars.Remembered(read.entry.guard)) LoadFloat(*v);
  else ReadRememberedItem(read.entry, read.item);
  CheckReadKind(read);
}

void ReadStringVariable(PlannedRead& read, const char* text_end) {
  ItemEffects(read, text_end);
  if (ShortString* v = StringVars.Remembered(read.entry.guard)) LoadString(*v);
  else ReadRememberedItem(read.entry, read.item);
  CheckReadKind(read);
}

// A number literal's numeric forms, as reading it fills them.
void LoadNumberForms(const PlannedRead& read) {
  const PlainItem& number = read.entry.plain;
  LongValue = number.long_value;
  IntValue = number.long_value;
  FloatValue = number.float_value;
  CheckReadKind(read);
}

void ReadNumber(PlannedRead& read, const char* text_end) {
  ItemEffects(read, text_end);
  const ArgumentEntry& e = read.entry;
  ValueType = e.plain.value_type;
  StringValue.Assign(CachedText(e.text_offset, e.text_length));
  LoadNumberForms(read);
}

// An integer literal spelt as its digits alone: its text is made when it is read.
void ReadPlainInteger(PlannedRead& read, const char* text_end) {
  ItemEffects(read, text_end);
  ValueType = kTypeLong;
  StringValue.SetIntegerText(read.entry.plain.long_value, 0);
  LoadNumberForms(read);
}

void ReadQuoted(PlannedRead& read, const char* text_end) {
  ItemEffects(read, text_end);
  StringValue.Assign(CachedText(read.entry.text_offset, read.entry.text_length));
  ValueType = kTypeString;
  CheckReadKind(read);
}

void ReadCall(PlannedRead& read, const char* text_end) {
  ValueType = kTypeNone;
  if (read.context == 'p') ArgListEnd = false;
  RunCall(*read.call, read.context, text_end);
  CheckReadKind(read);
}

// What a whole operand is: a literal, an integer or a long variable.
enum class Whole : uint8_t { kLiteral, kInteger, kLong };

Whole WholeOf(const PlannedRead& read) {
  if (read.entry.plain.kind == PlainItem::kNumber) return Whole::kLiteral;
  return read.entry.plain.suffix == '&' ? Whole::kLong : Whole::kInteger;
}

// A whole operand's value now: a literal's, or an integer variable's through its guard
// (false when the guard fails).
template <Whole kWhole>
[[gnu::always_inline]] inline bool WholeNow(PlannedRead& read, int32_t& value) {
  if (kWhole == Whole::kLiteral) {
    value = read.entry.plain.long_value;
    return true;
  }
  const int32_t* v = (kWhole == Whole::kLong ? LongVars : IntVars).Remembered(read.entry.guard);
  if (v == nullptr) return false;
  value = *v;
  return true;
}

// A computation on two whole operands: neither argument is read. The registers, the
// separators and the line are left as reading both and computing leaves them: the
// numeric forms and type are the result's, the string form the second argument's text
// (a whole item fills every register the first one does).
template <Whole kFirst, Whole kSecond>
void ReadWholeCall(PlannedRead& read, const char* text_end) {
  const PlannedCall& call = *read.call;
  PlannedRead& second = call.arguments[1];
  int32_t a = 0;
  int32_t b = 0;
  if (!WholeNow<kFirst>(call.arguments[0], a) || !WholeNow<kSecond>(second, b) || !call.on_wholes(a, b)) {
    ReadCall(read, text_end);
    return;
  }
  ResultNumbersGiven = false;
  StringValue.SetIntegerText(b, kSecond == Whole::kLiteral ? 0 : NumberWidth);
  ArgSeparator = second.entry.split.separator;
  if (read.context == 'p') ArgListEnd = false;
  FinishCall(call, read.context, text_end);
  CheckReadKind(read);
}

using ReadFunction = void (*)(PlannedRead&, const char*);

// The computation on whole operands by what its operands are.
template <Whole kFirst>
ReadFunction ReadWholeCallWith(Whole second) {
  switch (second) {
    case Whole::kLiteral: return ReadWholeCall<kFirst, Whole::kLiteral>;
    case Whole::kInteger: return ReadWholeCall<kFirst, Whole::kInteger>;
    default: return ReadWholeCall<kFirst, Whole::kLong>;
  }
}

ReadFunction ReadCallFor(const PlannedCall& call) {
  if (call.on_wholes == nullptr) return ReadCall;
  const Whole second = WholeOf(call.arguments[1]);
  switch (WholeOf(call.arguments[0])) {
    case Whole::kLiteral: return ReadWholeCallWith<Whole::kLiteral>(second);
    case Whole::kInteger: return ReadWholeCallWith<Whole::kInteger>(second);
    default: return ReadWholeCallWith<Whole::kLong>(second);
  }
}

ReadFunction ReadFunctionFor(const PlannedRead& read) {
  if (read.call != nullptr) return ReadCallFor(*read.call);
  const ArgumentEntry& e = read.entry;
  if (e.item == Item::kQuoted) return ReadQuoted;
  if (e.item == Item::kElement) return ReadElement;
  if (e.item != Item::kPlain) return ReadItem;
  if (e.plain.kind == PlainItem::kNumber) {
    return SpeltAsDigits(e) ? ReadPlainInteger : ReadNumber;
  }
  if (e.plain.suffix == '%') return ReadIntegerVariable<IntVars, kTypeInteger>;
  if (e.plain.suffix == '&') return ReadIntegerVariable<LongVars, kTypeLong>;
  if (e.plain.suffix == '!') return ReadFloatVariable;
  return ReadStringVariable;
}

}  // namespace

uint8_t ReadKindOf(char letter) {
  switch (letter) {
    case 's': return kKindString;
    case 'n': return kKindNumber;
    case 'r': return kKindRawString;
    default: return kKindAny;
  }
}

bool PlanRead(std::string_view& rest, char context, uint8_t kind, PlannedRead& read) {
  if (rest.empty()) return false;  // message 212, or a list read past its end
  read.rest_before = static_cast<uint16_t>(rest.size());
  read.context = context;
  read.kind = kind;
  if (rest.front() == '@') {
    read.call = PlanCall(rest, context);
    if (read.call == nullptr) return false;
  } else {
    read.entry = BuildEntry(rest, context, kind);
    const Split& split = read.entry.split;
    read.item = rest.substr(0, split.item);
    if (split.rest == Split::kClear) rest = {};
    else if (split.rest == Split::kRemove) rest.remove_prefix(split.remove < rest.size() ? split.remove : rest.size());
  }
  read.rest_after = static_cast<uint16_t>(rest.size());
  read.run = ReadFunctionFor(read);
  return true;
}

bool EndsList(const PlannedRead& read) {
  if (read.call != nullptr) return read.call->after == PlannedCall::After::kEndOfText;
  return read.entry.split.list_end;
}

bool EndsListAlone(const PlannedRead& read) {
  // A call that ends the text leaves the separator a blank.
  if (read.call != nullptr) return EndsList(read);
  return read.entry.split.list_end && read.entry.split.separator != ',';
}

PlannedRead* KeepReads(const std::vector<PlannedRead>& reads) {
  auto kept = std::make_unique<PlannedRead[]>(reads.size());
  for (size_t i = 0; i < reads.size(); ++i) kept[i] = reads[i];
  g_read_lists.push_back(std::move(kept));
  return g_read_lists.back().get();
}

void FeedPlannedArgument(char context, uint8_t kind) {
  PlanFeed* feed = ActivePlanFeed;
  const bool at_next = feed->next != feed->end && RestOfLine.data() + RestOfLine.size() == feed->text_end &&
                       RestOfLine.size() == feed->next->rest_before;
  // The read's own evaluation (an element's indexes, a nested call) reads for itself.
  ActivePlanFeed = nullptr;
  if (!at_next) {
    if (!feed->statement) PlanFault(*feed, feed->next == feed->end ? "read more arguments" : "read elsewhere");
    ReadArgument(context, kind);
  } else {
    PlannedRead& read = *feed->next;
    if (read.context != context || read.kind != kind) PlanFault(*feed, "read its arguments otherwise");
    ++feed->next;
    ReadPlanned(read, feed->text_end);
  }
  ActivePlanFeed = feed;
}

bool RunPlannedCall(char context) {
  const int64_t offset = ProgramOffset(RestOfLine);
  if (offset < 0) return false;
  const auto size = static_cast<uint16_t>(RestOfLine.size());
  const auto how = static_cast<uint8_t>(context);
  PlannedCall* const* known = g_calls_at.Find(offset, size, how, 0);
  PlannedCall* call = known != nullptr ? *known : nullptr;
  if (known == nullptr) {
    if (g_calls_at.Full(CacheBound())) return false;
    std::string_view rest = RestOfLine;
    call = PlanCall(rest, context);
    g_calls_at.Add(offset, size, how, 0, call, CacheBound());
  }
  if (call == nullptr) return false;
  RunCall(*call, context, RestOfLine.data() + RestOfLine.size());
  return true;
}

}  // namespace morven
