#pragma once
// The part of the ODBC 2 programming interface the runtime uses: the sixteen entry
// points of the driver manager, with the types and constants of the public ODBC
// reference written down here (no header of any driver manager is included).
//
// Handles are opaque pointers. The length types follow the 64-bit ODBC convention:
// SQLLEN and SQLULEN are as wide as a pointer (long on Linux), SQLINTEGER stays
// 32 bits.
#include <cstdint>

namespace morven::platform::odbc {

using SQLHANDLE = void*;
using SQLHENV = SQLHANDLE;
using SQLHDBC = SQLHANDLE;
using SQLHSTMT = SQLHANDLE;
using SQLHWND = void*;
using SQLPOINTER = void*;
using SQLCHAR = unsigned char;
using SQLSMALLINT = int16_t;
using SQLUSMALLINT = uint16_t;
using SQLINTEGER = int32_t;
using SQLLEN = long;
using SQLULEN = unsigned long;
using SQLRETURN = SQLSMALLINT;

// Return codes.
constexpr SQLRETURN kSuccess = 0;
constexpr SQLRETURN kSuccessWithInfo = 1;
constexpr SQLRETURN kNoData = 100;
constexpr SQLRETURN kError = -1;
constexpr SQLRETURN kInvalidHandle = -2;

inline bool Succeeded(SQLRETURN r) { return r == kSuccess || r == kSuccessWithInfo; }

// SQLDriverConnect's completion modes.
constexpr SQLUSMALLINT kDriverComplete = 1;
constexpr SQLUSMALLINT kDriverPrompt = 2;

constexpr SQLSMALLINT kCharTarget = 1;  // SQL_C_CHAR: fetch as character data
constexpr SQLLEN kNullData = -1;        // the indicator of a null value
constexpr SQLUSMALLINT kDrop = 1;       // SQLFreeStmt: free the statement handle
constexpr SQLUSMALLINT kCommit = 0;     // SQLTransact: commit

// SQL data type codes, as SQLDescribeCol reports them.
enum SqlType : SQLSMALLINT {
  kSqlLongVarChar = -1,
  kSqlBinary = -2,
  kSqlVarBinary = -3,
  kSqlBigInt = -5,
  kSqlTinyInt = -6,
  kSqlBit = -7,
  kSqlNumeric = 2,
  kSqlDecimal = 3,
  kSqlInteger = 4,
  kSqlSmallInt = 5,
  kSqlFloat = 6,
  kSqlReal = 7,
  kSqlDouble = 8,
  kSqlDate = 9,
  kSqlTime = 10,
  kSqlTimestamp = 11,
};

// The sixteen entry points, taken from the driver manager by these names.
// clang-format off
struct EntryPoints {
  SQLRETURN (*SQLAllocEnv)(SQLHENV* env);
  SQLRETURN (*SQLAllocConnect)(SQLHENV env, SQLHDBC* dbc);
  SQLRETURN (*SQLDriverConnect)(SQLHDBC dbc, SQLHWND window, SQLCHAR* in, SQLSMALLINT in_length,
                                SQLCHAR* out, SQLSMALLINT out_capacity, SQLSMALLINT* out_length,
                                SQLUSMALLINT completion);
  SQLRETURN (*SQLAllocStmt)(SQLHDBC dbc, SQLHSTMT* stmt);
  SQLRETURN (*SQLExecDirect)(SQLHSTMT stmt, SQLCHAR* text, SQLINTEGER length);
  SQLRETURN (*SQLNumResultCols)(SQLHSTMT stmt, SQLSMALLINT* count);
  SQLRETURN (*SQLDescribeCol)(SQLHSTMT stmt, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT name_capacity,
                              SQLSMALLINT* name_length, SQLSMALLINT* type, SQLULEN* size,
                              SQLSMALLINT* decimals, SQLSMALLINT* nullable);
  SQLRETURN (*SQLBindCol)(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT target, SQLPOINTER buffer,
                          SQLLEN capacity, SQLLEN* indicator);
  SQLRETURN (*SQLFetch)(SQLHSTMT stmt);
  SQLRETURN (*SQLRowCount)(SQLHSTMT stmt, SQLLEN* count);
  SQLRETURN (*SQLTransact)(SQLHENV env, SQLHDBC dbc, SQLUSMALLINT completion);
  SQLRETURN (*SQLError)(SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt, SQLCHAR* state, SQLINTEGER* native,
                        SQLCHAR* message, SQLSMALLINT message_capacity, SQLSMALLINT* message_length);
  SQLRETURN (*SQLFreeStmt)(SQLHSTMT stmt, SQLUSMALLINT option);
  SQLRETURN (*SQLDisconnect)(SQLHDBC dbc);
  SQLRETURN (*SQLFreeConnect)(SQLHDBC dbc);
  SQLRETURN (*SQLFreeEnv)(SQLHENV env);
};
// clang-format on

}  // namespace morven::platform::odbc
