/*
 * Defines the shared control, dialog and menu state with its starting values.
 */
#include "ui/ui_state.h"

namespace morven {

int32_t ControlIdCounter = 1000;
bool ControlsTakeFont = false;
int32_t DialogResult = 0;
ShortString InputBoxText;
ShortString LastSelection;
int32_t ListDialogIndex = 0;
MenuBuildState MenuBuild;

}  // namespace morven
