#include "core/variables/declarations.h"

#include <string_view>

#include "core/errors/run_error.h"
#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/variables/area_variables.h"
#include "core/variables/arrays.h"
#include "core/variables/variables.h"
#include "platform/codepage.h"

namespace morven {
namespace {

bool IsVariableSuffix(char c) { return c == '!' || c == '#' || c == '$' || c == '%' || c == '&'; }

template <typename Value>
void AppendVariable(VariableTable<Value>& table, std::string_view name, const Value& value, int32_t full_message,
                    AppendMemo* memo) {
  const bool appended = memo != nullptr ? table.AppendAgain(name, value, *memo) : table.Append(name, value);
  if (!appended) RunError(full_message, "");
}

// The vars channel: a parameter and the value its slot gave it.
void TraceParameter(std::string_view name, int slot) {
  const bool from_slot = slot >= 1 && slot <= 15;
  std::string value;
  switch (name.back()) {
    case '%': value = std::to_string(from_slot ? ArgSlots.integers[slot] : 0); break;
    case '&': value = std::to_string(from_slot ? ArgSlots.longs[slot] : 0); break;
    case '!': value = NumberForTrace(from_slot ? ArgSlots.floats[slot] : 0.0); break;
    case '$': value = QuotedForTrace(from_slot ? ArgSlots.strings[slot].View() : std::string_view()); break;
    default: return;  // no scalar variable
  }
  TraceEvent(TraceChannel::kVars, platform::Cp1252ToUtf8(name) + " = " + value + " (parameter)");
}

// Appends a scalar variable of the name's suffix with the given slot's value (again
// where a memo allows).
void AppendScalar(std::string_view name, int slot, AppendMemo* memo = nullptr) {
  static const ShortString kEmpty{};
  bool from_slot = slot >= 1 && slot <= 15;
  switch (name.back()) {
    case '%': AppendVariable(IntVars, name, from_slot ? ArgSlots.integers[slot] : 0, 217, memo); break;
    case '&': AppendVariable(LongVars, name, from_slot ? ArgSlots.longs[slot] : 0, 218, memo); break;
    case '$': AppendVariable(StringVars, name, from_slot ? ArgSlots.strings[slot].Text() : kEmpty, 219, memo); break;
    case '!': AppendVariable(FloatVars, name, from_slot ? ArgSlots.floats[slot] : 0.0, 220, memo); break;
    default: break;
  }
}

// One name of a declaration list taken off the front of `rest`: the name, upper case,
// and the error the name raises (0 for none) with its text.
struct NameParse {
  DeclaredName declared;
  bool last = false;  // the list ends with it; `rest` is then empty
  int32_t error = 0;
  ShortString error_text;
};

NameParse ParseNameText(std::string_view& rest) {
  NameParse p;
  DeclaredName& result = p.declared;
  size_t comma = FindTopLevel(',', rest);
  std::string_view text;
  if (comma != 0) {
    text = TrimBlanks(rest.substr(0, comma - 1));
    rest.remove_prefix(comma);
  } else {
    p.last = true;
    text = TrimBlanks(rest);
    rest = {};
  }
  ShortString name(text);
  UpperText(name);
  std::string_view upper = name.View();
  auto fail = [&p](int32_t error, std::string_view error_text) {
    p.error = error;
    p.error_text.Assign(error_text);
    return p;
  };
  if (!upper.empty() && upper.back() == ']') {
    size_t open = upper.find('[');
    if (open == std::string_view::npos) return fail(122, upper);
    result.dimensions.Assign(TrimBlanks(upper.substr(open + 1, upper.size() - open - 2)));
    result.name.Assign(TrimBlanks(upper.substr(0, open)));
  } else {
    result.name = name;
  }
  std::string_view n = result.name.View();
  if (n.empty() || !IsVariableSuffix(n.back())) return fail(122, n);
  if (n.back() == '#' && !result.dimensions.Empty()) return fail(122, n);
  if (n.find(' ') != std::string_view::npos) return fail(122, n);
  if (n.size() > kMaxNameLength) return fail(123, n);
  return p;
}

}  // namespace

DeclaredName ParseDeclaredNameLongWay() {
  const NameParse p = ParseNameText(RestOfLine);
  if (p.last) ArgListEnd = true;
  if (p.error != 0) RunError(p.error, p.error_text.View());
  return p.declared;
}

namespace {

// A declared name's parse, remembered per program position (only parses that succeed).
struct DeclarationEntry {
  uint32_t name_offset = 0;
  uint8_t name_length = 0;
  uint32_t dimensions_offset = 0;
  uint8_t dimensions_length = 0;
  bool last = false;     // the list ends here: RestOfLine is cleared
  uint8_t consumed = 0;  // otherwise: the bytes taken off its front
};

LineCache<DeclarationEntry> g_declarations;
const bool g_declarations_registered = OnProgramLoaded([] { g_declarations.Clear(); });

}  // namespace

DeclaredName ParseDeclaredName() {
  const int64_t offset = CachesEnabled && !RestOfLine.empty() ? ProgramOffset(RestOfLine) : -1;
  const auto size = static_cast<uint16_t>(RestOfLine.size());
  if (offset >= 0) {
    if (const DeclarationEntry* e = g_declarations.Find(offset, size, 'D', 0)) {
      DeclaredName result;
      result.name.Assign(CachedText(e->name_offset, e->name_length));
      result.dimensions.Assign(CachedText(e->dimensions_offset, e->dimensions_length));
      if (e->last) {
        ArgListEnd = true;
        RestOfLine = {};
      } else {
        RestOfLine.remove_prefix(e->consumed);
      }
      return result;
    }
  }
  const std::string_view before = RestOfLine;
  DeclaredName result = ParseDeclaredNameLongWay();
  if (offset >= 0) {
    DeclarationEntry e;
    e.name_offset = StoreCachedText(result.name.View());
    e.name_length = result.name.length;
    e.dimensions_offset = StoreCachedText(result.dimensions.View());
    e.dimensions_length = result.dimensions.length;
    e.last = RestOfLine.data() == nullptr;
    e.consumed = static_cast<uint8_t>(before.size() - RestOfLine.size());
    g_declarations.Add(offset, size, 'D', 0, e, CacheBound());
  }
  return result;
}

void DeclareVariablesCommand() {
  ArgListEnd = false;
  while (!ArgListEnd) {
    DeclaredName declared = ParseDeclaredName();
    if (!declared.dimensions.Empty()) DeclareNamedArray(declared.name.View(), declared.dimensions.View());
    else if (declared.name.View().back() == '#') DeclareAreaVariable(declared.name.View());
    else AppendScalar(declared.name.View(), 0);
  }
  LineHandled = true;
}

void DeclareParametersCommand() {
  ArgListEnd = false;
  // Parameters beyond the fifteenth have no slot: they start as 0 or empty.
  for (int k = 1; !ArgListEnd; ++k) {
    DeclaredName declared = ParseDeclaredName();
    AppendScalar(declared.name.View(), k);
    if (Tracing(TraceChannel::kVars)) TraceParameter(declared.name.View(), k);
  }
  LineHandled = true;
}

bool PlanParameters(std::string_view statement, std::vector<PlannedParameter>& parameters) {
  std::string_view rest = statement;
  for (;;) {
    const NameParse p = ParseNameText(rest);
    const std::string_view name = p.declared.name.View();
    if (p.error != 0 || !p.declared.dimensions.Empty() || name.back() == '#') return false;
    PlannedParameter parameter;
    parameter.name_offset = StoreCachedText(name);
    parameter.name_length = p.declared.name.length;
    parameters.push_back(parameter);
    if (p.last) return true;
  }
}

void DeclarePlannedParameters(std::vector<PlannedParameter>& parameters) {
  int slot = 1;
  for (PlannedParameter& p : parameters) {
    AppendScalar(CachedText(p.name_offset, p.name_length), slot, &p.memo);
    if (Tracing(TraceChannel::kVars)) TraceParameter(CachedText(p.name_offset, p.name_length), slot);
    ++slot;
  }
  ArgListEnd = true;
  RestOfLine = {};
  LineHandled = true;
}

void PassArguments() {
  // No arguments when the text is, as a byte string, not greater than one blank.
  std::string_view rest = RestOfLine;
  ArgListEnd = rest.empty() || static_cast<uint8_t>(rest.front()) < 0x20 || rest == " ";
  int i = 1;
  while (i < 16 && !ArgListEnd) {
    // Whatever runs while the argument is evaluated cannot change the slots. Only a
    // function call can change them, so the copy is needed only when one may run.
    if (RestOfLine.find('@') != std::string_view::npos) {
      ArgumentSlots saved = ArgSlots;
      ReadArgument('p', kKindAny);
      ArgSlots = saved;
    } else {
      ReadArgument('p', kKindAny);
    }
    StoreRegistersInSlot(i);
    ++i;
  }
  ArgCount = i - 1;
}

}  // namespace morven
