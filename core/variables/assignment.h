#pragma once
// Statements that change scalar variables.
#include <cstdint>
#include <string_view>

#include "core/tracing/trace_events.h"
#include "core/values/registers.h"
#include "core/variables/arrays.h"
#include "core/variables/variables.h"

namespace morven {

// How an assignment statement (the text after its token) reads its value: the value
// text (after "=", trimmed), whether there is a "=", and whether the value is a list
// joined into a string (a string target).
struct AssignmentShape {
  std::string_view value;
  bool has_value = false;
  bool list = false;
};
AssignmentShape ShapeOfAssignment(std::string_view statement);

// The target of an assignment, decoded once: its upper-cased text (in the cached
// texts) and type character; for a scalar variable its table hash and where it was
// found, for an array element its element plan.
struct PlannedTarget {
  uint32_t name_offset = 0;
  uint8_t name_length = 0;
  char suffix = 0;  // 0: no planned target
  bool is_element = false;
  int32_t element = -1;  // the element's plan, or -1 for the long way
  uint32_t hash = 0;
  VariableGuard guard;
};

// Plans the target of an assignment statement to a scalar variable with a type
// character or to an array element; false for the rest, which keep the handler.
bool PlanTarget(std::string_view statement, PlannedTarget& target);

// The assignment's handler for a planned target, RestOfLine being its value text: an
// element found first, the value read (by `read_value`, as ReadArgument or the list
// of a string target would read it), then stored where the target finds its variable
// or element now.
void AssignToPlannedTarget(PlannedTarget& target, void (*read_value)(char suffix));

// The end of an assignment to a planned scalar target whose value is in the registers:
// stored where the target finds its variable now (message 215 when none has its name),
// and traced.
void StoreInPlannedScalar(PlannedTarget& target);

// The same for an integer or long target (`Table` IntVars or LongVars, `Value` the
// register of its type), with the remembered variable stored into at once.
template <VariableTable<int32_t>& Table, int32_t& Value>
inline void StoreInPlannedInteger(PlannedTarget& target) {
  int32_t* v = Table.Remembered(target.guard);
  if (v != nullptr && !Tracing(TraceChannel::kVars)) *v = Value;
  else StoreInPlannedScalar(target);
}

// An element target's two steps around the reading of its value: the element it finds
// (false: none), then the value stored in it, or message 215 when there was none, and
// traced.
bool FindTargetElement(PlannedTarget& target, ElementRef& element);
void StoreInTargetElementSlowly(PlannedTarget& target, const ElementRef& element, bool found);

// The registers' value of the element's type stored in it.
inline void StoreInElement(const ElementRef& e) {
  if (e.string != nullptr) *e.string = StringValue;
  else if (e.floating != nullptr) *e.floating = FloatValue;
  else if (e.type == '%') *e.integer = IntValue;
  else *e.integer = LongValue;
}

inline void StoreInTargetElement(PlannedTarget& target, const ElementRef& element, bool found) {
  if (found && !Tracing(TraceChannel::kVars)) StoreInElement(element);
  else StoreInTargetElementSlowly(target, element, found);
}

// How the handler reads the value: the value text read as one argument, or (a string
// target) as a list joined into a string.
void ReadAssignedValue(char suffix);

void AssignmentCommand();    // 0xCE
void IncrementCommand();     // 0xD0
void DecrementCommand();     // 0xD1
void AddToCommand();         // 0xD2
void SubtractFromCommand();  // 0xD3

}  // namespace morven
