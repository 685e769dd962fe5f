// The three registration lists: a byte claimed twice is refused, and every listed
// entry reaches its name in both directions and a handler in the dispatch tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/registration/builtin_functions.h"
#include "core/registration/command_table.h"
#include "core/registration/function_names.h"
#include "core/registration/function_table.h"
#include "core/registration/registration.h"
#include "core/registration/system_variable_names.h"
#include "core/registration/system_variable_readers.h"
#include "core/registration/token_names.h"
#include "core/registration/tokens.h"
#include "runtime/floor_hooks_installed.h"

namespace morven {
namespace {

// A line added to each list that claims a byte the list already has.
#define MORVEN_COMMANDS_WITH_SECOND_NOP(X) \
  MORVEN_COMMANDS(X) X(0x27, SecondNop, "NOP2", NoOperationCommand, "claims NOP's byte again")
// The appended row reuses 0x37, a code the real function list already holds, so the checker must
// report exactly that code.
#define MORVEN_FUNCTIONS_WITH_SECOND_LEFT(X) \
  MORVEN_FUNCTIONS(X) X(0x37, SecondLeft, "LEFT2", LeftFunction, "claims LEFT's code again")
// Each variant appends its duplicate after the whole real list, so the repeat is met on a row that
// comes after the original claim.
#define MORVEN_SYSTEM_VARIABLES_WITH_SECOND_TICKS(X) \
  MORVEN_SYSTEM_VARIABLES(X) X(0xC0, SecondTicks, "TICKS2", TicksVariable, "claims TICKS's code again")

// FirstByteClaimedTwice gives -1 when all bytes differ and the repeated byte otherwise; the real
// lists must pass, so a new row with a taken byte fails here. The plain array {0x00, 0xFF, 0x10,
// 0xFF} shows it works on any byte array and returns 0xFF.
TEST(Registration, AByteClaimedTwiceIsFound) {
  EXPECT_EQ(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_COMMANDS)), -1);
  EXPECT_EQ(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_FUNCTIONS)), -1);
  EXPECT_EQ(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_SYSTEM_VARIABLES)), -1);
  EXPECT_EQ(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_COMMANDS_WITH_SECOND_NOP)), 0x27);
  EXPECT_EQ(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_FUNCTIONS_WITH_SECOND_LEFT)), 0x37);
  EXPECT_EQ(FirstByteClaimedTwice(MORVEN_LIST_BYTES(MORVEN_SYSTEM_VARIABLES_WITH_SECOND_TICKS)), 0xC0);
  EXPECT_EQ(FirstByteClaimedTwice(std::to_array<uint8_t>({0x00, 0xFF, 0x10, 0xFF})), 0xFF);
}

// One row of a registration list flattened for the tests: its code, the name the listing shows,
// and whether a handler is expected in the dispatch table.
struct Listed {
  int code;
  const char* name;
  bool dispatched;
};

// The X-macro turns each command row into a Listed with its mnemonic as name; dispatched is true
// exactly when kDispatchedAs for the row's handler is non-null.
const Listed kCommands[] = {  // not constexpr: it compares function addresses
#define MORVEN_LISTED_COMMAND(code, name, mnemonic, handler, what) {code, mnemonic, kDispatchedAs<handler> != nullptr},
    MORVEN_COMMANDS(MORVEN_LISTED_COMMAND)
#undef MORVEN_LISTED_COMMAND
};

TEST(Registration, EveryCommandHasItsMnemonicAndHandler) {
  // Each test installs the hooks itself before any lookup, so none relies on another test having
  // run first.
  InstallFloorHooks();
  int dispatched = 0;
  for (const Listed& c : kCommands) {
    const auto token = static_cast<uint8_t>(c.code);
    EXPECT_STREQ(TokenMnemonic(token), c.name);
    // Looking a mnemonic up must give back the very byte TokenMnemonic named, so the two
    // directions stay inverse for every listed command.
    EXPECT_EQ(FindTokenByMnemonic(c.name), c.code) << c.name;
    EXPECT_EQ(HandlerOf(token) != nullptr, c.dispatched) << c.name;
    // Among listed bytes only kTokCall counts as a procedure call.
    EXPECT_EQ(IsProcedureCallToken(token), token == kTokCall) << c.name;
    dispatched += c.dispatched ? 1 : 0;
  }
  // Exactly three listed commands lack a handler; adding another command without one changes this
  // count and fails the test.
  EXPECT_EQ(dispatched, static_cast<int>(std::size(kCommands)) - 3);  // IF, IFNOT and CALL are not dispatched
  // A byte the list does not name is a procedure call, and nothing handles it.
  for (int byte : {0x00, 0x26, 0x28, 0x3F, 0x41}) {
    const auto token = static_cast<uint8_t>(byte);
    EXPECT_TRUE(IsProcedureCallToken(token));
    EXPECT_EQ(HandlerOf(token), nullptr);
    EXPECT_EQ(TokenMnemonic(token), nullptr);
  }
}

constexpr Listed kFunctions[] = {
#define MORVEN_LISTED_FUNCTION(code, name, listing_name, handler, what) {code, listing_name, true},
    MORVEN_FUNCTIONS(MORVEN_LISTED_FUNCTION)
#undef MORVEN_LISTED_FUNCTION
};

TEST(Registration, EveryFunctionHasItsNameAndHandler) {
  InstallFloorHooks();
  // Marks which of the 256 codes the list names, so the second loop can check every code the list
  // leaves out.
  std::array<bool, 256> listed{};
  for (const Listed& f : kFunctions) {
    const auto code = static_cast<uint8_t>(f.code);
    listed[code] = true;
    EXPECT_STREQ(FunctionName(code), f.name);
    EXPECT_EQ(FindFunctionByName(f.name), f.code) << f.name;
    EXPECT_TRUE(HasBuiltinFunction(code)) << f.name;
    EXPECT_NE(BuiltinFunctionOf(code), nullptr) << f.name;
  }
  // Every other code calls a user-defined function, named "FN" and the code.
  for (int code = 0x21; code <= 0xFE; ++code) {
    if (listed[code]) continue;
    const auto byte = static_cast<uint8_t>(code);
    EXPECT_FALSE(HasBuiltinFunction(byte));
    EXPECT_EQ(BuiltinFunctionOf(byte), nullptr);
    EXPECT_EQ(FunctionName(byte)[0], 'F');
  }
  EXPECT_STREQ(FunctionName(0x22), "FN22");
}

constexpr Listed kSystemVariables[] = {
#define MORVEN_LISTED_VARIABLE(code, name, listing_name, reader, what) {code, listing_name, true},
    MORVEN_SYSTEM_VARIABLES(MORVEN_LISTED_VARIABLE)
#undef MORVEN_LISTED_VARIABLE
};

// Besides the listed rows, code 0x80 has neither name nor reader, and an unknown name is looked up
// as -1.
TEST(Registration, EverySystemVariableHasItsNameAndReader) {
  InstallFloorHooks();
  for (const Listed& v : kSystemVariables) {
    const auto code = static_cast<uint8_t>(v.code);
    EXPECT_STREQ(SystemVariableName(code), v.name);
    EXPECT_EQ(FindSystemVariableByName(v.name), v.code) << v.name;
    EXPECT_NE(SystemVariableReaderOf(code), nullptr) << v.name;
  }
  EXPECT_EQ(SystemVariableName(0x80), nullptr);
  EXPECT_EQ(SystemVariableReaderOf(0x80), nullptr);
  EXPECT_EQ(FindSystemVariableByName("NOSUCHVARIABLE"), -1);
}

}  // namespace
}  // namespace morven
