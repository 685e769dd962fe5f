#pragma once
// The MCI error codes the runtime's MCI layer returns (Windows' own numbers) and the
// texts it gives for them.
#include <cstdint>
#include <string_view>

namespace morven {

enum MciErrorCode : uint32_t {
  kMciOk = 0,
  kMciUnrecognizedKeyword = 259,   // a word the command does not take
  kMciUnrecognizedCommand = 261,   // the first word is no command
  kMciInvalidDeviceName = 263,     // no device of that name is open or known
  kMciDeviceOpen = 265,            // the name is in use already
  kMciMissingCommandString = 267,  // an empty command
  kMciBadInteger = 270,            // a number that is none
  kMciMissingParameter = 273,      // a word needs a value after it
  kMciUnsupportedFunction = 274,   // the device cannot do that
  kMciFileNotFound = 275,
  kMciCannotUseAll = 279,       // "all" is not allowed here
  kMciExtensionNotFound = 281,  // no device type for the file's extension
  kMciOutOfRange = 282,         // a position beyond the media
  kMciDuplicateAlias = 289,
  kMciMissingDeviceName = 292,
  kMciBadTimeFormat = 293,
  kMciNoClosingQuote = 294,
  kMciInvalidFile = 296,  // the file is not of the device's kind, or damaged
};

// The text of an error code (Windows-1252); false for codes that are no MCI error.
bool MciErrorText(uint32_t code, std::string_view& text);

}  // namespace morven
