#pragma once
// The name parser shared by the declaration commands.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/values/short_string.h"
#include "core/variables/variables.h"

namespace morven {

struct DeclaredName {
  ShortString name;        // upper case, suffix included
  ShortString dimensions;  // the text between the brackets of a named array, or empty
};

// Consumes one name of a comma-separated declaration list from RestOfLine; sets
// ArgListEnd at the last name. Raises 122 or 123 for names it does not accept.
DeclaredName ParseDeclaredName();

// A parameter of a PARAMS line, decoded once: its upper-cased name (in the cached
// texts) and where it was appended last time.
struct PlannedParameter {
  uint32_t name_offset = 0;
  uint8_t name_length = 0;
  AppendMemo memo;
};

// The parameters of a PARAMS statement (the text after its token); false when a name
// is one the command refuses or declares no scalar variable for.
bool PlanParameters(std::string_view statement, std::vector<PlannedParameter>& parameters);

// The PARAMS handler for planned parameters: each appended with its argument slot's
// value, again where the memo allows.
void DeclarePlannedParameters(std::vector<PlannedParameter>& parameters);

}  // namespace morven
