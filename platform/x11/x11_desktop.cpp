/*
 * Gathers the X11 versions of the host desktop functions into one table and installs it. First it
 * points the shared connection at the given display source, so that those functions can reach the
 * server.
 */
#include "platform/x11/x11_desktop.h"

#include "platform/user/host_desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_keyboard.h"
#include "platform/x11/x11_windows.h"

namespace morven::platform {
namespace {

const HostDesktop kX11Desktop{
    x11::TopLevelWindows,     x11::WindowExists, x11::WindowTitle,     x11::Activate,
    x11::FocusInOtherProgram, x11::KeyEvent,     x11::RestoreKeyboard,
};

}  // namespace

void InstallX11Desktop(_XDisplay* (*display)()) {
  x11::SetConnectionSource(display);
  SetHostDesktop(&kX11Desktop);
}

}  // namespace morven::platform
