#pragma once
// The ODBC driver manager, the host's stand-in for "ODBC32.DLL": a shared library
// loaded when a program first connects (MORVEN_ODBC_LIBRARY, default libodbc.so.2),
// from which the sixteen entry points are taken by name. Nothing of it is loaded
// before that.
#include "platform/odbc/odbc_api.h"

namespace morven::platform::odbc {

// The library's name when MORVEN_ODBC_LIBRARY is not set.
constexpr char kDefaultLibrary[] = "libodbc.so.2";

// Loads the library and takes its entry points; true when it is (already) loaded with
// all sixteen. On failure a note naming the library and the reason goes to standard
// error and nothing stays loaded.
bool LoadDriverManager();

// The entry points; only valid while the library is loaded.
const EntryPoints& DriverManager();

// Forgets the entry points and unloads the library.
void UnloadDriverManager();

}  // namespace morven::platform::odbc
