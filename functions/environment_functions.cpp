// The runtime's command-line parameters and the environment.
#include <string>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/codepage.h"
#include "platform/posix/process/process.h"

namespace morven {

// 0xBC: parameter n; 0 is the runtime's own path.
void CommandLineParameterFunction() {
  ReadArgument(')', kKindAny);
  int32_t n = IntValue;
  if (n < 0 || n >= static_cast<int32_t>(CommandLine.size())) RunError(208, "");
  StringValue.Assign(CommandLine[static_cast<size_t>(n)]);
  ValueType = kTypeString;
}

// 0xFB: the variable's value; empty when it is not set or longer than 254 bytes.
void EnvironmentVariableFunction() {
  ReadArgument(')', kKindString);
  std::string value = platform::EnvironmentValue(platform::Cp1252ToUtf8(StringValue.View()));
  std::string text;
  platform::Utf8ToCp1252(value, text);
  StringValue.Assign(text.size() <= 254 ? text : std::string());
  ValueType = kTypeString;
}

}  // namespace morven
