#pragma once
// The keyboard and the user's turn while the program waits for a message: the key
// state, key strokes and key events as the window messages they make, and the user
// driver (user_driver.h) asked to act.
#include <cstdint>

namespace morven::platform {

// Called when no message is queued: the user driver acts once (a person's host events,
// one script line, some time passing).
void WaitForUser();
// A wait of the program begins (a wait command, the line editor's key): the waits for
// the user in it belong together, and CurrentProgramWait tells which wait that is.
void BeginProgramWait();
uint64_t CurrentProgramWait();

// A key pressed and released in the window with the keyboard focus (else the main
// window), as a person types it: WM_KEYDOWN with the character, WM_KEYUP (the system
// key messages with Alt or for a system key).
void PostKeyStroke(uint8_t vk, int character, bool alt);

// The user closes the main window with its close box; without a window the
// application is asked to quit.
void CloseMainWindowAsUser();

// The pressed-since-last-asked half of GetAsyncKeyState: true once for every time the
// key went down since the previous question.
bool TakeKeyPress(uint8_t vk);

// Key messages from the host or the script tell the key state here.
void NoteKeyDown(uint8_t vk);
void NoteKeyUp(uint8_t vk);

// A synthesized key event, as keybd_event makes one: the key goes down or up in the
// window that has the keyboard focus (else the main window), as WM_KEYDOWN/WM_KEYUP,
// or WM_SYSKEYDOWN/WM_SYSKEYUP while Alt is held (and for Alt itself); scan is the
// scan-code byte of lParam. A key-down carries the character the key makes with the
// Shift and Ctrl held, or `character` for a key without one of its own (kVkPacket).
void InjectKeyEvent(uint8_t vk, bool release, uint8_t scan, int32_t character = -1);

// Whether the key is held down now (the other half of GetAsyncKeyState).
bool IsKeyDown(uint8_t vk);

}  // namespace morven::platform
