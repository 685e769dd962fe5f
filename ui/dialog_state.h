#pragma once
// The outcome of the last message box or standard dialog, kept for the program.
#include <cstdint>

#include "core/values/short_string.h"

namespace morven {

// The button code after a message box; 1 confirmed, 2 cancelled after a dialog.
extern int32_t DialogResult;
// The text last confirmed in the input box.
extern ShortString InputBoxText;
// The text last chosen in the list box dialog or returned by the file-open dialog.
extern ShortString LastSelection;
// The list index of the item last selected in the list box dialog; only a selection
// changes it, so confirming without one keeps the previous value.
extern int32_t ListDialogIndex;

}  // namespace morven
