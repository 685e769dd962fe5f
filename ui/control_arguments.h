#pragma once
// Reading the arguments of the window and control functions and handing back their
// results: handles and numbers are read in any mode and used in their long form
// (ReadLongForm), texts in string mode (ReadTextForm) and handed back as strings of at
// most 255 bytes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/short_string.h"

namespace morven {

// A window or control handle: any argument's long form.
inline uint32_t ReadHandle(char context) { return static_cast<uint32_t>(ReadLongForm(context)); }

// Handles are handed to programs as the integers they are.
inline void HandleResult(uint32_t handle) { IntegerResult(static_cast<int32_t>(handle)); }

// The longest text a control function hands back: what a 256-byte buffer holds.
constexpr size_t kControlTextLimit = 255;

// A text the control reported with `reported` characters: the empty string for 0 or
// less, else at most kControlTextLimit bytes of it.
inline void ControlTextResult(int32_t reported, const std::string& text) {
  if (reported <= 0) {
    StringResult("");
    return;
  }
  size_t n = std::min({static_cast<size_t>(reported), text.size(), kControlTextLimit});
  StringResult(std::string_view(text).substr(0, n));
}

}  // namespace morven
