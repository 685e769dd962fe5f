#pragma once
// Reading the arguments of the drawing, bitmap and icon commands.
#include <cstdint>
#include <string>

#include "core/values/argument_reader.h"
#include "core/values/registers.h"

namespace morven {

// A number read in numeric mode (the pixel, line, pen and brush commands).
inline int32_t ReadNumeric(char context) {
  ReadArgument(context, kKindNumber);
  return IntValue;
}

// Any argument's integer form (the shape, bitmap and icon commands).
inline int32_t ReadInteger(char context) {
  ReadArgument(context, kKindAny);
  return IntValue;
}

// A file name, read without escape processing.
inline std::string ReadFileName(char context) {
  ReadArgument(context, kKindRawString);
  return StringValue.Str();
}

// Any argument's text form.
inline std::string ReadName(char context) {
  ReadArgument(context, kKindAny);
  return StringValue.Str();
}

}  // namespace morven
