#include "core/variables/assignment.h"

#include "core/errors/run_error.h"
#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/values/wrapping.h"
#include "core/variables/arrays.h"
#include "core/variables/input_state.h"
#include "core/variables/variables.h"
#include "platform/codepage.h"

namespace morven {
namespace {

ShortString UpperTrimmed(std::string_view text) {
  ShortString s(TrimBlanks(text));
  UpperText(s);
  return s;
}

// The vars channel: the target as written (upper case) and the value it now holds.
void TraceStore(std::string_view target, char suffix) {
  std::string value;
  switch (suffix) {
    case '%': value = std::to_string(IntValue); break;
    case '&': value = std::to_string(LongValue); break;
    case '!': value = NumberForTrace(FloatValue); break;
    default: value = QuotedForTrace(StringValue.View()); break;
  }
  TraceEvent(TraceChannel::kVars, platform::Cp1252ToUtf8(target) + " = " + value);
}

// The value of a string assignment: the list items joined; items separated by ","
// get one blank between them.
void Concatenate() {
  ShortString text;
  ArgListEnd = false;
  while (!ArgListEnd) {
    ReadArgument('p', kKindAny);
    text.Append(StringValue.View());
    if (ArgSeparator == ',') text.Append(' ');
  }
  StringValue = text;
}

// The suffix that decides an assignment target's type: the name's last character, for
// an element the one before its "[".
char TargetSuffix(std::string_view target) {
  if (!target.empty() && target.back() == ']') {
    size_t open = target.find('[');
    std::string_view name = TrimBlanks(target.substr(0, open == std::string_view::npos ? 0 : open));
    return name.empty() ? '\0' : name.back();
  }
  return target.empty() ? '\0' : target.back();
}

bool StoreInVariable(std::string_view name, char suffix) {
  switch (suffix) {
    case '%':
      if (int32_t* v = FindIntegerVariable(name)) return *v = IntValue, true;
      return false;
    case '&':
      if (int32_t* v = FindLongVariable(name)) return *v = LongValue, true;
      return false;
    case '!':
      if (double* v = FindFloatVariable(name)) return *v = FloatValue, true;
      return false;
    case '$':
      if (ShortString* v = FindStringVariable(name)) return *v = StringValue, true;
      return false;
    default: return false;  // "#" or no suffix: never a scalar variable
  }
}

// The counter commands: name, optionally "," and an amount read first.
void ChangeCounter(bool with_amount, int32_t sign) {
  ShortString name;
  int32_t amount = 1;
  if (with_amount) {
    size_t comma = RestOfLine.find(',');
    name = UpperTrimmed(RestOfLine.substr(0, comma));
    RestOfLine = comma == std::string_view::npos ? std::string_view() : TrimBlanks(RestOfLine.substr(comma + 1));
    ReadArgument(' ', kKindAny);
    amount = IntValue;
  } else {
    name = UpperTrimmed(RestOfLine);
  }
  LineHandled = true;
  if (name.Empty() || name.View().back() != '%') RunError(103, "");
  int32_t* v = FindIntegerVariable(name.View());
  if (v == nullptr) RunError(215, name.View());
  *v = sign > 0 ? WrapAdd(*v, amount) : WrapSub(*v, amount);
  if (Tracing(TraceChannel::kVars))
    TraceEvent(TraceChannel::kVars, platform::Cp1252ToUtf8(name.View()) + " = " + std::to_string(*v));
}

// ---- Remembered assignment targets ------------------------------------------------

// What an assignment line's bytes decide: the target, its type, where the value starts.
struct AssignmentEntry {
  uint32_t target_offset = 0;  // the upper-cased, trimmed target in the cached texts
  uint8_t target_length = 0;
  char suffix = 0;
  bool is_element = false;
  int32_t element = -1;     // the element's plan, or -1
  uint8_t value_start = 0;  // the value text within the statement (after "=", trimmed)
  uint8_t value_length = 0;
  bool has_value = false;  // there is a "="
  uint32_t hash = 0;       // a scalar target's table hash
  VariableGuard guard;
};

LineCache<AssignmentEntry> g_assignments;
const bool g_assignments_registered = OnProgramLoaded([] { g_assignments.Clear(); });

// The parts of the statement `text`: target and value (a view into `text`).
struct AssignmentParts {
  ShortString target;
  std::string_view value;
  bool has_value = false;
};

AssignmentParts PartsOf(std::string_view text) {
  size_t equals = text.find('=');
  AssignmentParts parts;
  parts.target = UpperTrimmed(text.substr(0, equals));
  parts.has_value = equals != std::string_view::npos;
  if (parts.has_value) parts.value = TrimBlanks(text.substr(equals + 1));
  return parts;
}

AssignmentEntry BuildAssignment(std::string_view text) {
  AssignmentParts parts = PartsOf(text);
  AssignmentEntry e;
  e.target_offset = StoreCachedText(parts.target.View());
  e.target_length = parts.target.length;
  e.suffix = TargetSuffix(parts.target.View());
  e.is_element = !parts.target.Empty() && parts.target.View().back() == ']';
  if (e.is_element) e.element = PlanElement(parts.target.View());
  e.has_value = parts.has_value;
  if (parts.has_value) {
    e.value_start = static_cast<uint8_t>(parts.value.data() - text.data());
    e.value_length = static_cast<uint8_t>(parts.value.size());
  }
  e.hash = VariableTable<int32_t>::NameHash(parts.target.View());
  return e;
}

AssignmentEntry* CachedAssignment() {
  if (!CachesEnabled || RestOfLine.empty()) return nullptr;
  int64_t offset = ProgramOffset(RestOfLine);
  if (offset < 0) return nullptr;
  const auto size = static_cast<uint16_t>(RestOfLine.size());
  if (AssignmentEntry* e = g_assignments.Find(offset, size, '=', 0)) return e;
  return g_assignments.Add(offset, size, '=', 0, BuildAssignment(RestOfLine), CacheBound());
}

// Stores a value in the scalar variable a remembered target finds now; false when none
// exists. The guard is tried first: the name's text is needed only when it fails.
template <typename Value>
bool StoreRemembered(VariableTable<Value>& table, const AssignmentEntry& e, VariableGuard& guard, const Value& value) {
  Value* v = table.Remembered(guard);
  if (v == nullptr) v = table.Find(CachedText(e.target_offset, e.target_length), e.hash, guard);
  if (v == nullptr) return false;
  *v = value;
  return true;
}

bool StoreInRememberedVariable(const AssignmentEntry& e, VariableGuard& guard) {
  switch (e.suffix) {
    case '%': return StoreRemembered(IntVars, e, guard, IntValue);
    case '&': return StoreRemembered(LongVars, e, guard, LongValue);
    case '!': return StoreRemembered(FloatVars, e, guard, FloatValue);
    case '$': return StoreRemembered(StringVars, e, guard, StringValue.Text());
    default: return false;
  }
}

}  // namespace

void ReadAssignedValue(char suffix) {
  if (suffix == '$') Concatenate();
  else ReadArgument(' ', kKindAny);
}

namespace {

ShortString TargetText(const AssignmentEntry& e) { return ShortString(CachedText(e.target_offset, e.target_length)); }

// The assignment through its remembered entry. Other lines may be remembered while the
// value is evaluated, which moves entries: this one is copied first and its guard
// written back after.
void RememberedAssignment(const AssignmentEntry& entry, int64_t offset, uint16_t size) {
  const AssignmentEntry e = entry;
  RestOfLine = e.has_value ? RestOfLine.substr(e.value_start, e.value_length) : std::string_view();

  ElementRef element;
  bool element_found = false;
  if (e.is_element)
    element_found = (e.element >= 0 && FindPlannedElement(e.element, element)) ||
                    FindElementForAssignment(TargetText(e).View(), element);
  ReadAssignedValue(e.suffix);

  bool stored;
  if (e.is_element) {
    stored = element_found;
    if (stored) StoreInElement(element);
  } else {
    VariableGuard guard = e.guard;
    stored = StoreInRememberedVariable(e, guard);
    if (guard.shape != e.guard.shape)
      if (AssignmentEntry* now = g_assignments.Find(offset, size, '=', 0)) now->guard = guard;
  }
  if (!stored) RunError(215, TargetText(e).View());
  if (Tracing(TraceChannel::kVars)) TraceStore(TargetText(e).View(), e.suffix);
}

}  // namespace

AssignmentShape ShapeOfAssignment(std::string_view statement) {
  const AssignmentParts parts = PartsOf(statement);
  return {parts.value, parts.has_value, TargetSuffix(parts.target.View()) == '$'};
}

bool PlanTarget(std::string_view statement, PlannedTarget& target) {
  const AssignmentParts parts = PartsOf(statement);
  const std::string_view name = parts.target.View();
  if (name.empty()) return false;
  target.is_element = name.back() == ']';
  target.suffix = TargetSuffix(name);
  if (target.suffix != '%' && target.suffix != '&' && target.suffix != '!' && target.suffix != '$') {
    target.suffix = 0;
    return false;
  }
  target.name_offset = StoreCachedText(name);
  target.name_length = parts.target.length;
  if (target.is_element) target.element = PlanElement(name);
  else target.hash = VariableTable<int32_t>::NameHash(name);
  return true;
}

namespace {

template <typename Value>
bool StoreInTarget(VariableTable<Value>& table, PlannedTarget& target, const Value& value) {
  Value* v = table.Remembered(target.guard);
  if (v == nullptr) v = table.Find(CachedText(target.name_offset, target.name_length), target.hash, target.guard);
  if (v == nullptr) return false;
  *v = value;
  return true;
}

bool StoreInScalarTarget(PlannedTarget& target) {
  switch (target.suffix) {
    case '%': return StoreInTarget(IntVars, target, IntValue);
    case '&': return StoreInTarget(LongVars, target, LongValue);
    case '!': return StoreInTarget(FloatVars, target, FloatValue);
    default: return StoreInTarget(StringVars, target, StringValue.Text());
  }
}

}  // namespace

void StoreInPlannedScalar(PlannedTarget& target) {
  // The cached texts may move while the value is read (other lines are planned): the
  // target's text is taken from them afresh.
  auto text = [&target] { return ShortString(CachedText(target.name_offset, target.name_length)); };
  if (!StoreInScalarTarget(target)) RunError(215, text().View());
  if (Tracing(TraceChannel::kVars)) TraceStore(text().View(), target.suffix);
}

bool FindTargetElement(PlannedTarget& target, ElementRef& element) {
  return (target.element >= 0 && FindPlannedElement(target.element, element)) ||
         FindElementForAssignment(CachedText(target.name_offset, target.name_length), element);
}

void StoreInTargetElementSlowly(PlannedTarget& target, const ElementRef& element, bool found) {
  // The cached texts may have moved while the value was read: the name is taken afresh.
  auto text = [&target] { return ShortString(CachedText(target.name_offset, target.name_length)); };
  if (!found) RunError(215, text().View());
  StoreInElement(element);
  if (Tracing(TraceChannel::kVars)) TraceStore(text().View(), target.suffix);
}

void AssignToPlannedTarget(PlannedTarget& target, void (*read_value)(char suffix)) {
  LineHandled = true;
  if (!target.is_element) {
    read_value(target.suffix);
    StoreInPlannedScalar(target);
    return;
  }
  ElementRef element;
  const bool found = FindTargetElement(target, element);
  read_value(target.suffix);
  StoreInTargetElement(target, element, found);
}

void AssignmentCommand() {
  LineHandled = true;
  if (const AssignmentEntry* e = CachedAssignment()) {
    RememberedAssignment(*e, ProgramOffset(RestOfLine), static_cast<uint16_t>(RestOfLine.size()));
    return;
  }
  AssignmentParts parts = PartsOf(RestOfLine);
  const ShortString& target = parts.target;
  RestOfLine = parts.value;
  char suffix = TargetSuffix(target.View());

  ElementRef element;
  bool is_element = !target.Empty() && target.View().back() == ']';
  bool element_found = is_element && FindElementForAssignment(target.View(), element);

  ReadAssignedValue(suffix);

  bool stored = is_element ? element_found : StoreInVariable(target.View(), suffix);
  if (is_element && stored) StoreInElement(element);
  if (!stored) RunError(215, target.View());
  if (Tracing(TraceChannel::kVars)) TraceStore(target.View(), suffix);
}

void IncrementCommand() { ChangeCounter(false, +1); }
void DecrementCommand() { ChangeCounter(false, -1); }
void AddToCommand() { ChangeCounter(true, +1); }
void SubtractFromCommand() { ChangeCounter(true, -1); }

}  // namespace morven
