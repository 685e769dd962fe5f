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

}  // namespace morven
