/*
 * Loads the ODBC driver manager once and hands out its entry points. LoadDriverManager opens the
 * library named by LibraryName, then looks up each name in kEntryPointNames. If every name
 * resolves, the table is stored in g_entry_points; if any lookup fails, the library is unloaded
 * again. DriverManager returns that shared table, which stays all null until a load succeeds.
 * UnloadDriverManager clears it and closes the library.
 */
#include "platform/odbc/driver_manager.h"

#include <string>

#include "platform/posix/files/start_directory.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/posix/process/dynamic_library.h"
#include "platform/posix/process/process.h"

namespace morven::platform::odbc {
namespace {

DynamicLibrary g_library;
EntryPoints g_entry_points{};

// Each row pairs an exported symbol name with a function that stores the found address in the
// matching EntryPoints member; LoadDriverManager resolves them in this order.
constexpr EntryPointName<EntryPoints> kEntryPointNames[] = {
    {"SQLAllocEnv", TakeEntryPoint<&EntryPoints::SQLAllocEnv>},
    {"SQLAllocConnect", TakeEntryPoint<&EntryPoints::SQLAllocConnect>},
    {"SQLDriverConnect", TakeEntryPoint<&EntryPoints::SQLDriverConnect>},
    {"SQLAllocStmt", TakeEntryPoint<&EntryPoints::SQLAllocStmt>},
    {"SQLExecDirect", TakeEntryPoint<&EntryPoints::SQLExecDirect>},
    {"SQLNumResultCols", TakeEntryPoint<&EntryPoints::SQLNumResultCols>},
    {"SQLDescribeCol", TakeEntryPoint<&EntryPoints::SQLDescribeCol>},
    {"SQLBindCol", TakeEntryPoint<&EntryPoints::SQLBindCol>},
    {"SQLFetch", TakeEntryPoint<&EntryPoints::SQLFetch>},
    {"SQLRowCount", TakeEntryPoint<&EntryPoints::SQLRowCount>},
    {"SQLTransact", TakeEntryPoint<&EntryPoints::SQLTransact>},
    {"SQLError", TakeEntryPoint<&EntryPoints::SQLError>},
    {"SQLFreeStmt", TakeEntryPoint<&EntryPoints::SQLFreeStmt>},
    {"SQLDisconnect", TakeEntryPoint<&EntryPoints::SQLDisconnect>},
    {"SQLFreeConnect", TakeEntryPoint<&EntryPoints::SQLFreeConnect>},
    {"SQLFreeEnv", TakeEntryPoint<&EntryPoints::SQLFreeEnv>},
};

// A bare library name is left to the system's search path; a path with a directory
// is taken from the start directory, like every path in the MORVEN_* variables.
std::string LibraryName() {
  std::string name = EnvironmentValue("MORVEN_ODBC_LIBRARY");
  if (name.empty()) return kDefaultLibrary;
  return name.find('/') == std::string::npos ? name : StartRelativePath(name);
}

}  // namespace

bool LoadDriverManager() {
  // A later call after a successful load returns true without looking up the names again.
  if (g_library.IsLoaded()) return true;
  const std::string name = LibraryName();
  std::string failure;
  if (!g_library.Load(name, failure)) {
    Diagnose("the ODBC driver manager %s cannot be loaded: %s", name.c_str(), failure.c_str());
    return false;
  }
  // Addresses go into a local table first and are copied out only after all sixteen resolve, so a
  // half-filled table is never published.
  EntryPoints points{};
  for (const EntryPointName<EntryPoints>& e : kEntryPointNames) {
    void* address = g_library.EntryPoint(e.name);
    if (address == nullptr) {
      Diagnose("the ODBC driver manager %s has no entry point %s", name.c_str(), e.name);
      g_library.Unload();
      return false;
    }
    e.take(points, address);
  }
  g_entry_points = points;
  return true;
}

const EntryPoints& DriverManager() { return g_entry_points; }

void UnloadDriverManager() {
  // Cleared before unloading so the table holds no pointer into a library that is no longer
  // mapped.
  g_entry_points = EntryPoints{};
  g_library.Unload();
}

}  // namespace morven::platform::odbc
