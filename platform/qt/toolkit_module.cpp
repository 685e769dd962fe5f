// The toolkit module's entry point (platform/toolkit/toolkit_loader.h): the runtime
// loads the module at its first use of the host and calls this once.
#include "platform/qt/gui_app.h"
#include "platform/qt/qt_driver.h"

extern "C" [[gnu::visibility("default")]] void MorvenStartToolkit(int argc, char** argv) {
  morven::platform::SetToolkitArguments(argc, argv);
  morven::platform::InstallQtDrivers();
}
