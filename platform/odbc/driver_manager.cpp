#include "platform/odbc/driver_manager.h"

#include <string>
#include <type_traits>

#include "platform/posix/diagnostics.h"
#include "platform/posix/dynamic_library.h"
#include "platform/posix/environment.h"
#include "platform/posix/start_directory.h"

namespace morven::platform::odbc {
namespace {

DynamicLibrary g_library;
EntryPoints g_entry_points{};

template <auto Member>
void Take(EntryPoints& points, void* address) {
  points.*Member = reinterpret_cast<std::remove_reference_t<decltype(points.*Member)>>(address);
}

struct EntryPointName {
  const char* name;
  void (*take)(EntryPoints&, void*);
};

constexpr EntryPointName kEntryPointNames[] = {
    {"SQLAllocEnv", Take<&EntryPoints::SQLAllocEnv>},
    {"SQLAllocConnect", Take<&EntryPoints::SQLAllocConnect>},
    {"SQLDriverConnect", Take<&EntryPoints::SQLDriverConnect>},
    {"SQLAllocStmt", Take<&EntryPoints::SQLAllocStmt>},
    {"SQLExecDirect", Take<&EntryPoints::SQLExecDirect>},
    {"SQLNumResultCols", Take<&EntryPoints::SQLNumResultCols>},
    {"SQLDescribeCol", Take<&EntryPoints::SQLDescribeCol>},
    {"SQLBindCol", Take<&EntryPoints::SQLBindCol>},
    {"SQLFetch", Take<&EntryPoints::SQLFetch>},
    {"SQLRowCount", Take<&EntryPoints::SQLRowCount>},
    {"SQLTransact", Take<&EntryPoints::SQLTransact>},
    {"SQLError", Take<&EntryPoints::SQLError>},
    {"SQLFreeStmt", Take<&EntryPoints::SQLFreeStmt>},
    {"SQLDisconnect", Take<&EntryPoints::SQLDisconnect>},
    {"SQLFreeConnect", Take<&EntryPoints::SQLFreeConnect>},
    {"SQLFreeEnv", Take<&EntryPoints::SQLFreeEnv>},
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
  if (g_library.IsLoaded()) return true;
  const std::string name = LibraryName();
  std::string failure;
  if (!g_library.Load(name, failure)) {
    Diagnose("the ODBC driver manager %s cannot be loaded: %s", name.c_str(), failure.c_str());
    return false;
  }
  EntryPoints points{};
  for (const EntryPointName& e : kEntryPointNames) {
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
  g_entry_points = EntryPoints{};
  g_library.Unload();
}

}  // namespace morven::platform::odbc
