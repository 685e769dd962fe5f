// The toolkit as the host of windows and drawing.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/automation/automation.h"
#include "platform/codepage.h"
#include "platform/gdi/device.h"
#include "platform/qt/gui_app.h"
#include "platform/qt/image_device.h"
#include "platform/qt/qt_driver.h"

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

void Beep() {
  if (GuiApplicationExists()) QApplication::beep();
}

const WindowDriver kWindowDriver{
    CreateHostView, ScreenOfHost, Beep, ProcessHostEvents, WaitForHostEvents, AskMessageBox, AskFile, AskPopupMenu,
    WatchReadable,
};

}  // namespace

QString ToQt(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

void InstallQtDrivers() {
  SetWindowDriver(&kWindowDriver);
  SetDeviceDriver(&QtDeviceDriver());
}

}  // namespace morven::platform
