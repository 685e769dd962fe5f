// The toolkit as the host of windows and drawing.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/codepage.h"
#include "platform/gdi/device.h"
#include "platform/print/page_writer.h"
#include "platform/qt/gui_app.h"
#include "platform/qt/image_device.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/clipboard.h"
#include "platform/x11/x11_desktop.h"

namespace morven::platform {
namespace {

DisplayInfo ScreenOfHost() {
  EnsureGuiApplication();
  DisplayInfo d;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    d.width = screen->size().width();
    d.height = screen->size().height();
    d.bits = screen->depth();
  }
  return d;
}

// A hidden pointer is a blank one over every window of the runtime.
void ShowPointer(bool visible) {
  EnsureGuiApplication();
  if (visible) QApplication::restoreOverrideCursor();
  else QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}

const WindowDriver kWindowDriver{
    CreateHostView, ScreenOfHost,     ProcessHostEvents, WaitForHostEvents, AskMessageBox,
    OpenFileDialog, CancelFileDialog, AskPopupMenu,      ShowPointer,       WatchReadable,
};

// The toolkit's connection to the X server, or nullptr when it runs on another
// desktop (Wayland).
_XDisplay* ToolkitX11Connection() {
  EnsureGuiApplication();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

QString ToQt(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

void InstallQtDrivers() {
  SetWindowDriver(&kWindowDriver);
  SetDeviceDriver(&QtDeviceDriver());
  SetPageDriver(&QtPageDriver());
  SetHostClipboard(QtClipboard());
  InstallX11Desktop(ToolkitX11Connection);
}

}  // namespace morven::platform
