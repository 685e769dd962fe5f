#pragma once
// The event state that the window procedures record and the program reads, the key
// buffer with PushKey and ReadKey, and the line editor of console INPUT.
#include <cstdint>

#include "console/console_state.h"
#include "core/values/short_string.h"

namespace morven {

// Called before a statement while 255 waits to age: the default menu bar's 255
// becomes 254.
void AgeMenuCommand();
// Every change of MenuCommand but to 0 goes through here: 255 is aged before the next
// statement.
void SetMenuCommand(int16_t value);
void SetMenuCommandCommand();  // 0x5E: sets MenuCommand

// MenuCommand and Events are in console/console_state.h.

// The key entry point of the window procedures: Ctrl+C ends the run; the code (a 0
// counts as 1) becomes LastChar and joins the key buffer while it has room.
void PushKey(uint8_t code);

// Letting messages through, then asking: a key buffered, a character, a key-down, a
// mouse button down in the window or on a control.
bool KeyWaiting();
bool CharWaiting();
bool KeyDownWaiting();
bool LeftDown();
bool RightDown();
bool LeftChild();
bool RightChild();

// Takes the oldest buffered code, letting messages through until there is one.
uint8_t ReadKey();

// Reads one line for the console input stream of `capacity` bytes: the typed
// characters (at most capacity - 2), echoed at the text cursor, Backspace taking the
// last one back, until Enter. The line is returned without its Enter.
void LineEditor(ShortString& line, int capacity);

}  // namespace morven
