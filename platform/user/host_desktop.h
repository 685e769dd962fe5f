#pragma once
// The other programs' windows on the host's desktop (an X server): their top-level
// windows found by title, activated and typed into, as a program did with the windows
// of other Windows programs. qt/ installs the desktop when the toolkit runs on an X
// server (x11/); headless runs and other desktops have none, and then only the
// runtime's own windows exist.
#include <cstdint>
#include <string>
#include <vector>

namespace morven::platform {

// A top-level window of another program: the host's id for it, its title
// (Windows-1252) and the process that made it (0 when it does not say).
struct HostTopLevel {
  uint64_t id = 0;
  std::string title;
  int32_t process = 0;
};

struct HostDesktop {
  // The top-level windows a person can see or has minimised that belong to other
  // processes, the top of the stacking order first.
  std::vector<HostTopLevel> (*top_level_windows)();
  // Whether the window still exists.
  bool (*window_exists)(uint64_t id);
  // The window's title (Windows-1252), empty when it has none or is gone.
  std::string (*window_title)(uint64_t id);
  // Makes the window the active one with the keyboard focus; false when it is gone.
  bool (*activate)(uint64_t id);
  // Whether the keyboard focus is in another program's window.
  bool (*focus_elsewhere)();
  // One key going down or up on the host's keyboard, into whichever window has the
  // focus, as keybd_event makes it: vk a virtual-key code, `character` the character of
  // a key without a code of its own (kVkPacket).
  void (*key_event)(uint8_t vk, bool release, int32_t character);
  // Leaves the host's keyboard as it was before the first key (the end of the run).
  void (*restore_keyboard)();
};

// Installed by the toolkit when it has a desktop of other programs; nullptr otherwise.
void SetHostDesktop(const HostDesktop* desktop);
const HostDesktop* CurrentHostDesktop();

}  // namespace morven::platform
