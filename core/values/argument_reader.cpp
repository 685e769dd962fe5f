#include "core/values/argument_reader.h"

#include <cstring>

#include "core/errors/run_error.h"
#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/registration/floor_hooks.h"
#include "core/registration/tokens.h"
#include "core/values/argument_entries.h"
#include "core/values/argument_items.h"
#include "core/values/number_text.h"
#include "core/values/planned_reads.h"
#include "core/values/registers.h"
#include "core/values/six_byte_real.h"
#include "core/values/text_ops.h"
#include "core/variables/area_variables.h"
#include "core/variables/arrays.h"
#include "core/variables/variables.h"

namespace morven {
namespace {

// The type character that classifies a name, tested in this order: "$" "!" "&" "%",
// each at the end or at the start; 0 when the text has none (a number literal).
char TypeCharacterOf(char first, char last) {
  for (char type : {'$', '!', '&', '%'})
    if (last == type || first == type) return type;
  return 0;
}

void TakeFront(size_t count) { RestOfLine.remove_prefix(count < RestOfLine.size() ? count : RestOfLine.size()); }

// "@" + code: the function reads its own arguments; then its ")" and the separator.
void ReadFunctionCall(char context) {
  uint8_t code = RestOfLine.size() >= 2 ? static_cast<uint8_t>(RestOfLine[1]) : 0;
  TakeFront(2);
  Hooks.call_function(code);
  if (!RestOfLine.empty() && RestOfLine.front() == ')') TakeFront(1);
  if (RestOfLine.empty()) {
    ArgSeparator = ' ';
    if (context == 'p') ArgListEnd = true;
    return;
  }
  char first = RestOfLine.front();
  if (first == context || (context == 'p' && (first == ',' || first == ';'))) {
    ArgSeparator = first;
    TakeFront(1);
  }
}

}  // namespace

Split SplitOf(std::string_view rest, char context) {
  auto size = [](size_t n) { return static_cast<uint8_t>(n < kShortStringMax ? n : kShortStringMax); };
  if (context == 'p') {
    const size_t missing = rest.size() + 5;
    size_t comma = FindTopLevel(',', rest);
    size_t semicolon = FindTopLevel(';', rest);
    if (comma == 0) comma = missing;
    if (semicolon == 0) semicolon = missing;
    size_t plus = FindTopLevel('+', rest);
    if (plus != 0 && plus < semicolon) semicolon = plus;
    // The last item stays in RestOfLine; the caller stops at ArgListEnd.
    if (comma == semicolon) return {size(rest.size()), Split::kKeep, 0, ' ', true};
    size_t at = comma < semicolon ? comma : semicolon;
    return {size(at - 1), Split::kRemove, size(at), comma < semicolon ? ',' : ';', at == rest.size()};
  }
  if (context == ' ') return {size(rest.size()), Split::kClear, 0, ' ', false};
  size_t at = FindTopLevel(context, rest);
  if (at == 0) return {size(rest.size()), Split::kClear, 0, context, false};
  // An element's closing bracket right after the separator goes with it.
  size_t remove = at < rest.size() && rest[at] == ']' ? at + 1 : at;
  return {size(at - 1), Split::kRemove, size(remove), context, false};
}

PlainItem ClassifyPlainItem(std::string_view upper) {
  PlainItem p;
  char first = upper.empty() ? '\0' : upper.front();
  char last = upper.empty() ? '\0' : upper.back();
  if (last == ']' || last == '#' || first == '"') return p;
  char type = TypeCharacterOf(first, last);
  if (type != 0) {
    if (first == type) return p;  // a system variable
    p.kind = PlainItem::kVariable;
    p.suffix = type;
    p.value_type = type == '%' ? kTypeInteger : type == '&' ? kTypeLong : type == '!' ? kTypeFloat : kTypeString;
    p.hash = VariableTable<int32_t>::NameHash(upper);
    return p;
  }
  if (!FloatParse(upper, p.float_value)) return p;  // warns when read: the long way
  p.kind = PlainItem::kNumber;
  p.value_type = upper.find('.') != std::string_view::npos ? kTypeFloat : kTypeLong;
  p.long_value = IntegerPrefix(upper);
  return p;
}

bool LoadPlainItem(const PlainItem& item, std::string_view upper, VariableGuard& guard) {
  if (item.kind == PlainItem::kNumber) {
    ValueType = item.value_type;
    LongValue = item.long_value;
    IntValue = item.long_value;
    FloatValue = item.float_value;
    StringValue.Assign(upper);
    return true;
  }
  if (item.kind != PlainItem::kVariable) return false;
  switch (item.suffix) {
    case '%':
      if (int32_t* v = IntVars.Find(upper, item.hash, guard)) return LoadInteger(*v, kTypeInteger), true;
      return false;
    case '&':
      if (int32_t* v = LongVars.Find(upper, item.hash, guard)) return LoadInteger(*v, kTypeLong), true;
      return false;
    case '!':
      if (double* v = FloatVars.Find(upper, item.hash, guard)) return LoadFloat(*v), true;
      return false;
    default:
      if (ShortString* v = StringVars.Find(upper, item.hash, guard)) return LoadString(*v), true;
      return false;
  }
}

bool PlainLongValue(const PlainItem& item, std::string_view upper, VariableGuard& guard, int32_t& value) {
  switch (item.kind) {
    case PlainItem::kNumber: value = item.long_value; return true;
    case PlainItem::kVariable:
      switch (item.suffix) {
        case '%':
          if (int32_t* v = IntVars.Find(upper, item.hash, guard)) return value = *v, true;
          return false;
        case '&':
          if (int32_t* v = LongVars.Find(upper, item.hash, guard)) return value = *v, true;
          return false;
        case '!':
          if (double* v = FloatVars.Find(upper, item.hash, guard)) return value = FloatToLong(*v), true;
          return false;
        default:
          if (ShortString* v = StringVars.Find(upper, item.hash, guard)) return value = IntegerPrefix(v->View()), true;
          return false;
      }
    default: return false;
  }
}

namespace {

// Moves RestOfLine past the argument; the item text itself is the caller's business.
[[gnu::always_inline]] inline void ApplySplit(const Split& split) {
  if (split.rest == Split::kClear) RestOfLine = {};
  else if (split.rest == Split::kRemove) TakeFront(split.remove);
  ApplySeparator(split);
}

// Cuts the argument text off the front of RestOfLine into StringValue.
void SplitArgument(char context) {
  Split split = SplitOf(RestOfLine, context);
  StringValue.Assign(RestOfLine.substr(0, split.item));
  ApplySplit(split);
}

// A quoted literal's value: the quotes go, the escapes are resolved in their fixed
// order.
ShortString QuotedText(std::string_view quoted, uint8_t kind) {
  std::string_view inner = quoted.substr(1);
  if (!inner.empty()) inner.remove_suffix(1);
  if (inner.find('\\') == std::string_view::npos && inner.find('\x01') == std::string_view::npos)
    return ShortString(inner);
  ShortString text = ReplaceAll(inner, "\\\\", "\x01");
  if (kind != kKindRawString) {
    text = ReplaceAll(text.View(), "\\n", "\r");
    text = ReplaceAll(text.View(), "\\a", "\b");
    text = ReplaceAll(text.View(), "\\t", "\t");
    text = ReplaceAll(text.View(), "\\.", "\\");
  }
  return ReplaceAll(text.View(), "\x01", "\\");
}

void ReadQuotedString(uint8_t kind) {
  StringValue = QuotedText(StringValue.View(), kind);
  ValueType = kTypeString;
}

// Reads the scalar variable named by StringValue; false when it does not exist (the
// numeric registers then keep their values and ValueType follows the suffix).
bool ReadVariable(char suffix) {
  // The lookup only reads the name; the registers change after it has been found.
  std::string_view name = StringValue.View();
  switch (suffix) {
    case '%':
      ValueType = kTypeInteger;
      if (int32_t* v = FindIntegerVariable(name)) return LoadInteger(*v, kTypeInteger), true;
      return false;
    case '&':
      ValueType = kTypeLong;
      if (int32_t* v = FindLongVariable(name)) return LoadInteger(*v, kTypeLong), true;
      return false;
    case '!':
      ValueType = kTypeFloat;
      if (double* v = FindFloatVariable(name)) return LoadFloat(*v), true;
      return false;
    default:
      ValueType = kTypeString;
      if (ShortString* v = FindStringVariable(name)) return LoadString(*v), true;
      return false;
  }
}

// A system variable (type character first): its reader sets the registers; the text
// form of the numeric ones comes from here.
void ReadSystemVariableArgument(char type) {
  const ShortString name = StringValue;
  ValueType = type == '$' ? kTypeString : type == '!' ? kTypeFloat : type == '&' ? kTypeLong : kTypeInteger;
  Hooks.read_system_variable(name.View());
  if (type == '%' || type == '&') StringValue.SetIntegerText(LongValue);
  else if (type == '!') StringValue.SetFloatText(FloatValue);
}

void ReadNumberLiteral() {
  std::string_view text = StringValue.View();
  ValueType = text.find('.') != std::string_view::npos ? kTypeFloat : kTypeLong;
  LongValue = IntegerPrefix(text);
  IntValue = LongValue;
  if (!FloatParse(text, FloatValue)) {
    ValueType = kTypeString;
    RunWarning(214, text);
  }
}

// Classifies the (upper-cased) argument text by its last and first character.
void ReadNamedValue() {
  UpperText(StringValue.Mutable());
  std::string_view text = StringValue.View();
  char first = text.empty() ? '\0' : text.front();
  char last = text.empty() ? '\0' : text.back();
  bool found = true;
  if (last == ']') {
    found = ReadArrayElement(text);
  } else if (last == '#') {
    ValueType = kTypeLong;
    found = ReadAreaVariable(text);
  } else if (char type = TypeCharacterOf(first, last)) {
    if (first == type) ReadSystemVariableArgument(type);
    else found = ReadVariable(type);
  } else {
    ReadNumberLiteral();
  }
  if (!found && CommandToken != kTokDeclare && CommandToken != kTokParams) {
    const ShortString name = StringValue;
    RunWarning(215, name.View());
  }
}

}  // namespace

void CheckKind(uint8_t kind) {
  bool wants_string = kind == kKindString || kind == kKindRawString;
  if ((wants_string && ValueType != kTypeString) || (kind == kKindNumber && ValueType == kTypeString)) {
    const ShortString text = StringValue;
    RunError(216, text.View());
  }
}

// ---- The remembered arguments ----------------------------------------------------

namespace {

LineCache<ArgumentEntry> g_arguments;
const bool g_arguments_registered = OnProgramLoaded([] { g_arguments.Clear(); });

}  // namespace

ArgumentEntry BuildEntry(std::string_view rest, char context, uint8_t kind) {
  ArgumentEntry e;
  e.split = SplitOf(rest, context);
  std::string_view item = rest.substr(0, e.split.item);
  ShortString text;
  if (!item.empty() && item.front() == '"' && item.back() == '"') {
    e.item = Item::kQuoted;
    text = QuotedText(item, kind);
  } else {
    text.Assign(item);
    UpperText(text);
    if (!text.Empty() && text.View().back() == ']') {
      e.element = PlanElement(text.View());
      if (e.element < 0) return e;
      e.item = Item::kElement;
      return e;
    }
    e.plain = ClassifyPlainItem(text.View());
    if (e.plain.kind != PlainItem::kNone) {
      e.item = Item::kPlain;
    } else {
      const std::string_view upper = text.View();
      if (upper.empty()) return e;
      const char first = upper.front();
      const char last = upper.back();
      const char type = last == '#' ? 0 : TypeCharacterOf(first, last);
      if (type == 0 || first != type) return e;
      e.item = Item::kSystem;
      e.system = type;
    }
  }
  e.text_offset = StoreCachedText(text.View());
  e.text_length = text.length;
  return e;
}

namespace {

// The entry for the argument at the front of RestOfLine, made on first use; nullptr
// when caching is off, the text is not the program's, or the cache is full.
ArgumentEntry* CachedEntry(char context, uint8_t kind) {
  if (!CachesEnabled || RestOfLine.empty()) return nullptr;
  int64_t offset = ProgramOffset(RestOfLine);
  if (offset < 0) return nullptr;
  const auto size = static_cast<uint16_t>(RestOfLine.size());
  const auto how = static_cast<uint8_t>(context);
  if (ArgumentEntry* e = g_arguments.Find(offset, size, how, kind)) return e;
  return g_arguments.Add(offset, size, how, kind, BuildEntry(RestOfLine, context, kind), CacheBound());
}

// Loads the registers from the scalar variable a remembered name finds now; false when
// none exists. The guard is tried first: the name's text is needed only when it fails.
template <typename Value, typename Load>
bool ReadRememberedVariable(VariableTable<Value>& table, ArgumentEntry& e, Load load) {
  Value* v = table.Remembered(e.guard);
  if (v == nullptr) v = table.Find(CachedText(e.text_offset, e.text_length), e.plain.hash, e.guard);
  if (v == nullptr) return false;
  load(*v);
  return true;
}

bool ReadRememberedVariable(ArgumentEntry& e) {
  switch (e.plain.suffix) {
    case '%': return ReadRememberedVariable(IntVars, e, [](int32_t v) { LoadInteger(v, kTypeInteger); });
    case '&': return ReadRememberedVariable(LongVars, e, [](int32_t v) { LoadInteger(v, kTypeLong); });
    case '!': return ReadRememberedVariable(FloatVars, e, [](double v) { LoadFloat(v); });
    default: return ReadRememberedVariable(StringVars, e, [](const ShortString& v) { LoadString(v); });
  }
}

void ReadRememberedPlain(ArgumentEntry& e) {
  ValueType = e.plain.value_type;
  if (e.plain.kind == PlainItem::kNumber) {
    StringValue.Assign(CachedText(e.text_offset, e.text_length));
    LongValue = e.plain.long_value;
    IntValue = e.plain.long_value;
    FloatValue = e.plain.float_value;
    return;
  }
  if (ReadRememberedVariable(e)) return;
  StringValue.Assign(CachedText(e.text_offset, e.text_length));
  if (CommandToken != kTokDeclare && CommandToken != kTokParams) {
    const ShortString name = StringValue;
    RunWarning(215, name.View());
  }
}

}  // namespace

void ReadRememberedItem(ArgumentEntry& e, std::string_view item) {
  switch (e.item) {
    case Item::kQuoted:
      StringValue.Assign(CachedText(e.text_offset, e.text_length));
      ValueType = kTypeString;
      return;
    case Item::kPlain: ReadRememberedPlain(e); return;
    case Item::kElement:
      if (ReadPlannedElement(e.element)) return;
      break;
    case Item::kSystem:
      StringValue.Assign(CachedText(e.text_offset, e.text_length));
      ReadSystemVariableArgument(e.system);
      return;
    case Item::kOther: break;
  }
  // Evaluating may remember other arguments, which moves this entry: not used below.
  StringValue.Assign(item);
  ReadNamedValue();
}

namespace {

// Reads an argument from its entry: the same registers, separator and rest of the line
// as the long way.
void ReadRememberedArgument(ArgumentEntry& e) {
  const std::string_view item = RestOfLine.substr(0, e.split.item);
  ApplySplit(e.split);
  ReadRememberedItem(e, item);
}

}  // namespace

namespace {

// Everything but a remembered argument's reading: function calls, first uses, text that
// is not the program's, and runs without caches. Kept out of line so that the common
// path in ReadArgument stays small.
[[gnu::noinline]] void ReadArgumentLongWay(char context, uint8_t kind) {
  if (!RestOfLine.empty() && RestOfLine.front() == '@') {
    ReadFunctionCall(context);
  } else if (ArgumentEntry* entry = CachedEntry(context, kind)) {
    ReadRememberedArgument(*entry);
  } else {
    SplitArgument(context);
    std::string_view text = StringValue.View();
    if (!text.empty() && text.front() == '"' && text.back() == '"') ReadQuotedString(kind);
    else ReadNamedValue();
  }
  CheckKind(kind);
}

// The integer or long variable a remembered entry's guard still finds, or nullptr.
int32_t* RememberedInteger(const ArgumentEntry& e) {
  if (e.item != Item::kPlain || e.plain.kind != PlainItem::kVariable) return nullptr;
  if (e.plain.suffix == '&') return LongVars.Remembered(e.guard);
  if (e.plain.suffix == '%') return IntVars.Remembered(e.guard);
  return nullptr;
}

}  // namespace

void ReadArgument(char context, uint8_t kind) {
  if (ActivePlanFeed != nullptr) return FeedPlannedArgument(context, kind);
  ValueType = kTypeNone;
  if (context == 'p') ArgListEnd = false;
  if (RestOfLine.empty()) {
    if (context != 'p') RunError(212, "");
  } else if (RestOfLine.front() == '@') {
    if (!CachesEnabled || !RunPlannedCall(context)) ReadFunctionCall(context);
    CheckKind(kind);
    return;
  } else if (CachesEnabled) {
    const int64_t offset = ProgramOffset(RestOfLine);
    ArgumentEntry* e = offset < 0 ? nullptr
                                  : g_arguments.Find(offset, static_cast<uint16_t>(RestOfLine.size()),
                                                     static_cast<uint8_t>(context), kind);
    if (e != nullptr) {
      // The most common argument of all, an integer variable, without further calls.
      if (int32_t* v = RememberedInteger(*e)) {
        ApplySplit(e->split);
        LoadInteger(*v, e->plain.value_type);
      } else {
        ReadRememberedArgument(*e);
      }
      CheckKind(kind);
      return;
    }
  }
  ReadArgumentLongWay(context, kind);
}

void ReadCorners(char last_context, int32_t corners[4]) {
  static constexpr char kContexts[3] = {',', '-', ','};
  for (int i = 0; i < 3; ++i) {
    ReadArgument(kContexts[i], kKindAny);
    corners[i] = IntValue;
  }
  ReadArgument(last_context, kKindAny);
  corners[3] = IntValue;
}

}  // namespace morven
