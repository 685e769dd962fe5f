#pragma once
// What the user does while the program waits for a message. Interactively that is the
// host's events; in an automated run (MORVEN_INPUT, or headless) it is the next line
// of the input script, turned into the window messages a real user's action would
// make: "type", "key", "click", "menu", "close" and "wait".
#include <cstdint>

namespace morven::platform {

// Called when no message is queued: lets the user act once (one script line, the
// release of a scripted click, some time passing, or one round of host events). With
// the script exhausted in a headless run the user closes the main window, as "close";
// when the program goes on waiting after that, the run ends with exit code 255.
void WaitForUser();
// A wait of the program begins (a wait command, the line editor's key): the waits for
// the user in it belong together. On the virtual clock a timer tick that did not end
// the wait will not end it later either, so the rest of a long "wait" line is passed in
// one step, with one timer message per timer, as Windows queues at most one.
void BeginProgramWait();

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
