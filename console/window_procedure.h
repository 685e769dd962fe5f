#pragma once
// The window procedures of the runtime's classes: window messages become the event
// state.
#include <cstdint>

#include "platform/user/message_queue.h"

namespace morven {

// The procedure of class "FENSTER"; with DialogNavigation chosen at creation, its
// dialog variant.
int32_t MainWindowProcedure(const platform::Message& message);

// The procedure of class "DIALOG", the runtime's own dialog windows. Messages it does
// not handle go on to the default handling.
int32_t DialogWindowProcedure(const platform::Message& message);

// The dialog procedure of dialogs made from templates: the dialog windows' handling,
// without key 4 on a change of size, and 0 (not handled) for every message.
int32_t TemplateDialogProcedure(const platform::Message& message);

// The procedure of the class of dialogs made from templates: the dialog procedure
// first, then the default handling of what it left (all of it, as it handles nothing
// to the end).
int32_t TemplateDialogWindowProcedure(const platform::Message& message);

}  // namespace morven
