/*
 * Defines the four scalar variable tables and the argument slots, answers name lookups with the
 * newest entry of that name, and copies the value registers into one slot.
 */
#include "core/variables/variables.h"

#include "core/values/registers.h"

namespace morven {

VariableTable<int32_t> IntVars;
VariableTable<int32_t> LongVars;
VariableTable<ShortString> StringVars;
VariableTable<double> FloatVars;

ArgumentSlots ArgSlots{};
int32_t ArgCount = 0;

int32_t* FindIntegerVariable(std::string_view name) { return IntVars.Find(name); }
int32_t* FindLongVariable(std::string_view name) { return LongVars.Find(name); }
ShortString* FindStringVariable(std::string_view name) { return StringVars.Find(name); }
double* FindFloatVariable(std::string_view name) { return FloatVars.Find(name); }

// i must lie in 0..15; every register is copied, whatever ValueType says, so the slot keeps the
// value in each form along with its type.
void StoreRegistersInSlot(int i) {
  ArgSlots.integers[i] = IntValue;
  ArgSlots.longs[i] = LongValue;
  ArgSlots.floats[i] = FloatValue;
  ArgSlots.strings[i] = StringValue;
  ArgSlots.types[i] = ValueType;
}

}  // namespace morven
