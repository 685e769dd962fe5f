#pragma once
// The system variables by code, and their readers' declarations, made from
// core/registration/system_variable_list.h. A reader's folder includes this header, so a definition
// that strays from its listed name fails to link.
#include <cstdint>

#include "core/registration/floor_hooks.h"
#include "core/registration/registration.h"
#include "core/registration/system_variable_list.h"

namespace morven {

enum SystemVariableCode : uint8_t {
#define MORVEN_SYSTEM_VARIABLE_ENUMERATOR(code, name, listing_name, reader, what) kSv##name = code,
  MORVEN_SYSTEM_VARIABLES(MORVEN_SYSTEM_VARIABLE_ENUMERATOR)
#undef MORVEN_SYSTEM_VARIABLE_ENUMERATOR
};

static_assert(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_SYSTEM_VARIABLES)) < 0,
              "a system variable code is claimed twice in core/registration/system_variable_list.h");

#define MORVEN_DECLARE_SYSTEM_VARIABLE(code, name, listing_name, reader, what) void reader();
MORVEN_SYSTEM_VARIABLES(MORVEN_DECLARE_SYSTEM_VARIABLE)
#undef MORVEN_DECLARE_SYSTEM_VARIABLE

// A reader fills the registers with its variable's value.
using SystemVariableReader = void (*)();

// The reader of a code, or nullptr for a byte that names no system variable
// (runtime/dispatch_tables.cpp, from the list).
inline SystemVariableReader SystemVariableReaderOf(uint8_t code) { return Hooks.system_variables[code]; }

}  // namespace morven
