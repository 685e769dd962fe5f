#pragma once
// The desktop of other programs on an X server (user/host_desktop.h), reached through
// the toolkit's own connection to it: their top-level windows (EWMH and ICCCM
// properties), activation, and keys typed through the XTEST extension.
struct _XDisplay;

namespace morven::platform {

// Installs the desktop; `display` gives the toolkit's connection to the X server, or
// nullptr when the toolkit runs on no X server (then no other program's window exists).
void InstallX11Desktop(_XDisplay* (*display)());

}  // namespace morven::platform
