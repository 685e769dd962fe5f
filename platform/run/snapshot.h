#pragma once
// MORVEN_SNAPSHOT and MORVEN_SCREEN_TEXT: at every exit, the main window's client area
// as PNG and the text screen as UTF-8 text, for scripts that check what a run showed.
#include <memory>
#include <string>

namespace morven::platform {

class Device;

// Reads both variables (at start, so relative paths are taken from the start
// directory) and arranges for the files to be written at exit.
void StartSnapshots();

// Where the main window's picture comes from while the window exists; when it goes,
// its last picture is kept and written instead.
using PictureSource = std::unique_ptr<Device> (*)();
void SetSnapshotSource(PictureSource source);
void KeepSnapshot(std::unique_ptr<Device> last_picture);

// Where the text of the screen comes from at exit.
void SetScreenTextSource(std::string (*source)());

}  // namespace morven::platform
