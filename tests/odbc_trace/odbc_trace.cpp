// A driver manager for the tests that stands between morvrun and the real one: it
// forwards the sixteen entry points to libodbc.so.2 and writes the name of every call
// (and "load"/"unload" of itself) as one line to the file MORVEN_TEST_ODBC_TRACE
// names. The tests count statement handles and check the order of the calls with it.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/odbc/odbc_api.h"

using namespace morven::platform::odbc;

namespace {

void* g_real = nullptr;

void Trace(const char* what) {
  const char* path = std::getenv("MORVEN_TEST_ODBC_TRACE");
  if (path == nullptr) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", what);
    std::fclose(f);
  }
}

template <typename F>
F Real(const char* name) {
  void* address = g_real != nullptr ? dlsym(g_real, name) : nullptr;
  if (address == nullptr) {
    std::fprintf(stderr, "odbc_trace: %s not found in the real driver manager\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(address);
}

__attribute__((constructor)) void Load() {
  g_real = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
  Trace("load");
}

__attribute__((destructor)) void Unload() { Trace("unload"); }

}  // namespace

// Each entry point traces its name and calls the real one of the same name.
#define FORWARD(name, params, args)               \
  extern "C" SQLRETURN name params {              \
    Trace(#name);                                 \
    return Real<SQLRETURN(*) params>(#name) args; \
  }

FORWARD(SQLAllocEnv, (SQLHENV * env), (env))
FORWARD(SQLAllocConnect, (SQLHENV env, SQLHDBC* dbc), (env, dbc))
FORWARD(SQLDriverConnect,
        (SQLHDBC dbc, SQLHWND window, SQLCHAR* in, SQLSMALLINT in_length, SQLCHAR* out, SQLSMALLINT out_capacity,
         SQLSMALLINT* out_length, SQLUSMALLINT completion),
        (dbc, window, in, in_length, out, out_capacity, out_length, completion))
FORWARD(SQLAllocStmt, (SQLHDBC dbc, SQLHSTMT* stmt), (dbc, stmt))
FORWARD(SQLExecDirect, (SQLHSTMT stmt, SQLCHAR* text, SQLINTEGER length), (stmt, text, length))
FORWARD(SQLNumResultCols, (SQLHSTMT stmt, SQLSMALLINT* count), (stmt, count))
FORWARD(SQLDescribeCol,
        (SQLHSTMT stmt, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT name_capacity, SQLSMALLINT* name_length,
         SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* decimals, SQLSMALLINT* nullable),
        (stmt, column, name, name_capacity, name_length, type, size, decimals, nullable))
FORWARD(SQLBindCol,
        (SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT target, SQLPOINTER buffer, SQLLEN capacity, SQLLEN* indicator),
        (stmt, column, target, buffer, capacity, indicator))
FORWARD(SQLFetch, (SQLHSTMT stmt), (stmt))
FORWARD(SQLRowCount, (SQLHSTMT stmt, SQLLEN* count), (stmt, count))
FORWARD(SQLTransact, (SQLHENV env, SQLHDBC dbc, SQLUSMALLINT completion), (env, dbc, completion))
FORWARD(SQLError,
        (SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt, SQLCHAR* state, SQLINTEGER* native, SQLCHAR* message,
         SQLSMALLINT message_capacity, SQLSMALLINT* message_length),
        (env, dbc, stmt, state, native, message, message_capacity, message_length))
FORWARD(SQLFreeStmt, (SQLHSTMT stmt, SQLUSMALLINT option), (stmt, option))
FORWARD(SQLDisconnect, (SQLHDBC dbc), (dbc))
FORWARD(SQLFreeConnect, (SQLHDBC dbc), (dbc))
FORWARD(SQLFreeEnv, (SQLHENV env), (env))
