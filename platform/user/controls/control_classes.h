#pragma once
// The standard control classes: "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX" and
// "SCROLLBAR", one procedure each (one file each), registered at start. Each procedure
// answers its class's messages from the control's state and posts the notifications
// Windows posts; what it does not model gives 0.
#include <cstdint>
#include <string>

#include "platform/user/message_queue.h"

namespace morven::platform {

struct WindowRecord;

void RegisterControlClasses();

int32_t ButtonProcedure(const Message& m);
int32_t StaticProcedure(const Message& m);
int32_t EditProcedure(const Message& m);
int32_t ListBoxProcedure(const Message& m);
int32_t ComboBoxProcedure(const Message& m);
int32_t ScrollBarProcedure(const Message& m);

// What a person's actions do to a control (the host's widgets and the input script
// both come here): the state changes and the parent hears of it.
void ClickButton(uint32_t button);
void ReplaceEditText(uint32_t edit, const std::string& cp1252);
// The caret or selection of an edit field moved in the host's widget under a person's
// keys or mouse (offsets as the widget counts them, a line break one): the field's
// record follows, so that a character the runtime types next lands at that caret.
void NoteEditSelection(uint32_t edit, int32_t start, int32_t end);
// A click at a point of an edit field (its own coordinates) puts the caret at the
// character boundary nearest it, as the field's font shows the text.
void ClickEdit(uint32_t edit, int32_t x, int32_t y);
void SelectListItem(uint32_t list, int32_t index, bool double_click);
void ScrollBarAction(uint32_t scroll_bar, uint32_t code, int32_t position);
void DropDownCombo(uint32_t combo);
// A scripted click on a combo box opens its list (CBN_DROPDOWN); the next scripted
// click in the window chooses the item under it in that list, or closes it when it
// lands elsewhere (false: the click then goes where it landed).
void OpenComboList(uint32_t combo);
bool ClickDroppedCombo(uint32_t window, int32_t x, int32_t y);
// The class's height rule (window_class.h).
int32_t FitComboHeight(WindowRecord& combo, int32_t requested);

// A scroll bar's range and position (SBM_GETRANGE without pointers); false for a
// handle that is no scroll bar.
bool ScrollBarState(uint32_t scroll_bar, int32_t& minimum, int32_t& maximum, int32_t& position);

}  // namespace morven::platform
