#pragma once
// The ODBC commands programs call (the function 0x7D is in the function family
// SqlFunctions()).
namespace morven {

void SqlNullTextCommand();    // 0x79: the text that stands for null values
void SqlSeparatorsCommand();  // 0x7A: separator and quote of result fields
void SqlExecuteCommand();     // 0x7B: SQL statement "," output mode
void SqlDisconnectCommand();  // 0x7C

}  // namespace morven
