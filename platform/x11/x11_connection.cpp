/*
 * Hands out the toolkit's X connection through a source function set once, and traps protocol
 * errors. ErrorTrap installs a handler that only raises a file-wide flag, and every sync makes
 * errors still pending reach that flag.
 */
#include "platform/x11/x11_connection.h"

namespace morven::platform::x11 {
namespace {

Display* (*g_source)() = nullptr;
bool g_error = false;

int RecordError(Display*, XErrorEvent*) {
  g_error = true;
  return 0;
}

}  // namespace

Display* Connection() { return g_source != nullptr ? g_source() : nullptr; }

void SetConnectionSource(Display* (*source)()) { g_source = source; }

ErrorTrap::ErrorTrap(Display* display) : display_(display) {
  XSync(display_, False);  // errors of earlier requests are not ours
  g_error = false;
  previous_ = XSetErrorHandler(RecordError);
}

ErrorTrap::~ErrorTrap() {
  // Syncing before the old handler comes back keeps late errors of trapped requests from reaching
  // it.
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

bool ErrorTrap::Failed() {
  XSync(display_, False);
  return g_error;
}

}  // namespace morven::platform::x11
