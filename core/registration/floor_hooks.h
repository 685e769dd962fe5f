#pragma once
// What the floor of the interpreter asks of the layers above it. The floor includes
// nothing above itself; the top of the runtime (runtime/) installs these at start, as
// the platform installs its drivers. Until then a hook does nothing, so the floor's
// unit tests need none of the layers.
#include <array>
#include <cstdint>
#include <string_view>

namespace morven {

struct Operand;

struct FloorHooks {
  // "@" and a function code: the function reads its arguments from RestOfLine and
  // leaves its result in the registers (functions/dispatcher.h).
  void (*call_function)(uint8_t code) = [](uint8_t) {};
  // A system variable by its name byte: its value into the registers.
  void (*read_system_variable)(std::string_view name) = [](std::string_view) {};
  // The window's messages, let through after every 21st statement.
  void (*pump_messages)() = [] {};
  // Before a statement, while BeforeStatementPending is set: the event state's
  // bookkeeping of the menu command.
  void (*before_statement)() = [] {};
  // After a warning box: the main window the box may have covered is shown again.
  void (*after_box)() = [] {};
  // The debugger (debugger/), while Debugging: before each statement, and when a fatal
  // error or a warning is about to be shown (before its box).
  void (*debug_statement)() = [] {};
  void (*debug_error)(int32_t number, std::string_view message, bool fatal) = [](int32_t, std::string_view, bool) {};

  // The handlers by byte, made from the registration lists (core/registration/command_list.h,
  // core/registration/function_list.h, core/registration/system_variable_list.h). Empty until installed: every
  // token is then a procedure call, every function code user-defined and no system
  // variable known.
  std::array<void (*)(), 256> commands{};
  std::array<void (*)(), 256> functions{};
  std::array<void (*)(), 256> system_variables{};
  // The two-argument numeric functions' computations on operands already read
  // (core/registration/fixed_argument_list.h); nullptr for the other codes.
  std::array<void (*)(const Operand&, const Operand&), 256> operand_functions{};
  // What a comparison does with its first operand before it reads the second (it rounds
  // it, which may fail); nullptr for the other codes.
  std::array<void (*)(const Operand&), 256> operand_checks{};
  // Their computations on two whole operands (the same list), or nullptr.
  std::array<bool (*)(int32_t, int32_t), 256> whole_operand_functions{};
};

inline FloorHooks Hooks;

// Set by the layers above when the hook before statements has work to do; the hook
// clears it. Each statement tests the flag rather than calling the hook.
inline bool BeforeStatementPending = false;

// Runs the hook before a statement when it has work to do.
inline void BeforeStatement() {
  if (BeforeStatementPending) Hooks.before_statement();
}

// True while a debugger session runs the program.
inline bool Debugging = false;

// True when anything watches the run statement by statement (the debugger, the line
// profile, the lines trace): the one test each statement makes when nothing does.
inline bool ObservingStatements = false;

}  // namespace morven
