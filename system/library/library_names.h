#pragma once
// Where a library name of a program is found on the host. A name with a directory is
// taken through the host mapping; a plain name is looked for in the program's
// directory, in the directories of MORVEN_LIBRARY_PATH (separated by ":") and in the
// system's library path. In each place the name is tried as given, then with another
// letter case, then as lib<name>.so without a ".DLL" extension ("KUNDEN.DLL" ->
// "libkunden.so", also found as libKUNDEN.so or libKunden.so).
#include <string>
#include <string_view>

namespace morven {

// A library handle for OpenLibrary, or nullptr when no place has the library.
void* LoadHostLibrary(std::string_view program_name);

// The Windows system library a name stands for ("KERNEL32", "user32.dll",
// "C:\WINDOWS\SYSTEM32\SHELL32.DLL"): its upper-case name without ".DLL", or "" when
// the name is not one of the libraries the runtime serves itself.
std::string WindowsLibraryName(std::string_view program_name);

}  // namespace morven
