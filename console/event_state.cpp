/*
 * Holds the key buffer and the menu command of the event state and reads them out for the program.
 * Window procedures feed codes in through PushKey. ReadKey pumps messages until a code is
 * buffered, then takes the oldest and shifts the rest down. LineEditor builds an input line from
 * ReadKey and echoes it through the text screen. A MenuCommand of 255 raises
 * BeforeStatementPending, so AgeMenuCommand turns it into 254 before the next statement.
 */
#include "console/event_state.h"

#include "console/message_pump.h"
#include "console/screen/text_screen.h"
#include "core/program/program_state.h"
#include "core/registration/floor_hooks.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/user/input/user_input.h"
#include "platform/user/message_queue.h"

namespace morven {

void AgeMenuCommand() {
  if (MenuCommand == 255) MenuCommand = 254;
  BeforeStatementPending = false;
}

void SetMenuCommand(int16_t value) {
  MenuCommand = value;
  // 255 turns into 254 before the next statement.
  if (value == 255) BeforeStatementPending = true;
}

void SetMenuCommandCommand() {
  ReadArgument(' ', kKindAny);
  // Casting through uint16_t keeps the low 16 bits, so an argument of 65535 becomes -1.
  SetMenuCommand(static_cast<int16_t>(static_cast<uint16_t>(IntValue)));
  LineHandled = true;
}

void PushKey(uint8_t code) {
  if (code == 3) Halt(255);  // Ctrl+C
  // A code of 0 is stored as 1, so last_char 0 keeps meaning no character.
  Events.last_char = code == 0 ? 1 : code;
  // Code 5 is what PumpMessages pushes for F1; it counts as help only while the general wait has
  // enabled it.
  Events.help_key = code == 5 && Events.help_enabled;
  // Once all 64 slots are used, further codes are dropped from the buffer, though LastChar still
  // takes them.
  if (Events.key_count < sizeof Events.key_buffer) Events.key_buffer[Events.key_count++] = Events.last_char;
}

bool KeyWaiting() {
  PumpMessages();
  return Events.key_count > 0;
}

bool CharWaiting() {
  PumpMessages();
  return Events.last_char != 0;
}

bool KeyDownWaiting() {
  PumpMessages();
  return Events.last_key_down != 0;
}

bool LeftDown() {
  PumpMessages();
  return Events.left_button;
}

bool RightDown() {
  PumpMessages();
  return Events.right_button;
}

bool LeftChild() {
  PumpMessages();
  return Events.left_child_click;
}

bool RightChild() {
  PumpMessages();
  return Events.right_child_click;
}

uint8_t ReadKey() {
  // Waiting for the next message between the checks (rather than polling) lets the
  // user, or the input script, act; the codes arrive the same and in the same order.
  platform::BeginProgramWait();
  while (!KeyWaiting()) platform::WaitMessage();
  uint8_t code = Events.key_buffer[0];
  --Events.key_count;
  // Shifts the remaining codes down one place, so the oldest is always at index 0.
  for (uint16_t i = 0; i < Events.key_count; ++i) Events.key_buffer[i] = Events.key_buffer[i + 1];
  return code;
}

void LineEditor(ShortString& line, int capacity) {
  line.Clear();
  int n = 0;
  for (;;) {
    uint8_t c = ReadKey();
    // Enter (13) ends the line and is not stored.
    if (c == 13) break;
    if (c == 8) {
      if (n > 0) {
        WriteToScreen("\b", false);
        --n;
        // Shortening length drops the last character; the echoed Backspace has already blanked its
        // cell.
        line.length = static_cast<uint8_t>(n);
      }
    } else if (c >= 32 && n < capacity - 2) {
      line.Append(static_cast<char>(c));
      WriteToScreen(std::string_view(reinterpret_cast<const char*>(&c), 1), false);
      ++n;
    }
  }
  // Only CR goes out here; the move to a new line is left to the caller, as INPUT writes CR LF for
  // the console.
  WriteToScreen("\r", false);
}

}  // namespace morven
