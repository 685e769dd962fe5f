#pragma once
// The toolkit as a module loaded at its first use. The toolkit (platform/qt/ and the X
// server's room platform/x11/, with Qt and Xlib behind them) is built into a module
// that the runtime carries inside its own file; a run that never shows a window, asks
// a dialog, uses the clipboard, measures a font or prints never loads it, and starts
// without mapping Qt at all. Until then stand-in drivers take the toolkit's place:
// the first call that needs the host loads the module, which installs its drivers,
// and the call goes on to them.
namespace morven::platform {

// Loads the toolkit now (when not yet loaded); a module that cannot be loaded ends the
// run with a note and exit code 3.
void LoadToolkit();

// The module's one entry point, called once after loading: it remembers the program's
// arguments and installs the toolkit's drivers.
using ToolkitStart = void (*)(int argc, char** argv);
constexpr const char* kToolkitStartSymbol = "MorvenStartToolkit";

}  // namespace morven::platform
