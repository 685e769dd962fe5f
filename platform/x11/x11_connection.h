#pragma once
// What the X11 files share: the toolkit's connection and a trap for the protocol errors
// of requests about other programs' windows (a window may vanish at any moment; Xlib's
// default answer to an error would end the process).
#include <X11/Xlib.h>

namespace morven::platform::x11 {

// The connection, or nullptr when there is none.
Display* Connection();
void SetConnectionSource(Display* (*source)());

// While it lives, protocol errors are recorded instead of ending the process; Failed()
// waits for the server's answers to every request so far and tells whether one failed.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  bool Failed();

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace morven::platform::x11
