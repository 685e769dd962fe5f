#pragma once
// The built-in functions by code, and their handlers' declarations, made from
// core/registration/function_list.h. A handler's folder includes this header, so a definition that
// strays from its listed name fails to link.
#include <cstdint>

#include "core/registration/fixed_argument_list.h"
#include "core/registration/function_list.h"
#include "core/registration/registration.h"
#include "core/values/registers.h"

namespace morven {

enum FunctionCode : uint8_t {
#define MORVEN_FUNCTION_ENUMERATOR(code, name, listing_name, handler, what) kFn##name = code,
  MORVEN_FUNCTIONS(MORVEN_FUNCTION_ENUMERATOR)
#undef MORVEN_FUNCTION_ENUMERATOR
};

static_assert(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_FUNCTIONS)) < 0,
              "a function code is claimed twice in core/registration/function_list.h");

#define MORVEN_DECLARE_FUNCTION(code, name, listing_name, handler, what) void handler();
MORVEN_FUNCTIONS(MORVEN_DECLARE_FUNCTION)
#undef MORVEN_DECLARE_FUNCTION

#define MORVEN_DECLARE_OPERAND_FUNCTION(name) void name##OnOperands(const Operand& first, const Operand& second);
MORVEN_OPERAND_FUNCTIONS(MORVEN_DECLARE_OPERAND_FUNCTION)
#undef MORVEN_DECLARE_OPERAND_FUNCTION

// The comparisons' rounding of their first operand, between their reads.
void CheckComparand(const Operand& first);

#define MORVEN_DECLARE_WHOLE_OPERAND_FUNCTION(name) bool name##OnWholes(int32_t first, int32_t second);
MORVEN_WHOLE_OPERAND_FUNCTIONS(MORVEN_DECLARE_WHOLE_OPERAND_FUNCTION)
#undef MORVEN_DECLARE_WHOLE_OPERAND_FUNCTION

}  // namespace morven
