#pragma once
// The commands among the standard dialogs; their functions are in the dispatcher's
// table (StandardDialogFunctions).

namespace morven {

void MessageBoxCommand();  // 0xD5

}  // namespace morven
