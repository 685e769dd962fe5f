#pragma once
// Starting the host toolkit: the one call the entry point makes into it. The toolkit
// (platform/qt/gui_app.cpp) defines it, so nothing above platform/ includes a header of
// the toolkit.
namespace morven::platform {

// Remembers argv[0] for the toolkit and installs the toolkit as the host of windows
// and drawing, with the automation's drivers in front of it. Call once at start.
void InitGui(int argc, char** argv);

}  // namespace morven::platform
