// Reading area variables byte-wise: bytes, words, longs and texts at an offset.
#include "core/errors/run_error.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/variables/area_variables.h"
#include "platform/le_bytes.h"

namespace morven {
namespace {

// The area and offset arguments; the value of `width` bytes must lie inside the area.
const uint8_t* ValueAt(char last_context, int32_t width, AreaVariable*& area_out, int32_t& offset_out) {
  AreaVariable& area = AreaArgument();
  ReadArgument(last_context, kKindAny);
  int32_t offset = LongValue;
  if (offset < 0 || offset > area.size || static_cast<int64_t>(offset) + width > area.size) RunError(207, "");
  area_out = &area;
  offset_out = offset;
  return area.block + offset;
}

void ReadAreaNumber(int width) {
  AreaVariable* area;
  int32_t offset;
  const uint8_t* p = ValueAt(')', width, area, offset);
  LongValue = static_cast<int32_t>(platform::ReadLe(p, width));
  ValueType = kTypeLong;
}

// The text at offset: up to a zero byte, `limit` bytes, or the end of the area.
void ReadAreaText(bool with_limit) {
  AreaVariable* area;
  int32_t offset;
  const uint8_t* p = ValueAt(with_limit ? ',' : ')', 0, area, offset);
  int32_t limit = 256;
  if (with_limit) {
    ReadArgument(')', kKindAny);
    limit = IntValue;
  }
  ShortString text;
  for (int32_t i = 0; i < limit && offset + i < area->size && p[i] != 0; ++i) text.Append(static_cast<char>(p[i]));
  StringValue = text;
  ValueType = kTypeString;
}

}  // namespace

void AreaStringNFunction() { ReadAreaText(true); }

void AreaStringFunction() { ReadAreaText(false); }

void AreaLongFunction() { ReadAreaNumber(4); }

void AreaWordFunction() { ReadAreaNumber(2); }

void AreaByteFunction() { ReadAreaNumber(1); }

}  // namespace morven
