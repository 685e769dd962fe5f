/*
 * Defines the dialog outcome registers declared in the header; both integers start at 0.
 */
#include "ui/dialog_state.h"

namespace morven {

int32_t DialogResult = 0;
ShortString InputBoxText;
ShortString LastSelection;
int32_t ListDialogIndex = 0;

}  // namespace morven
