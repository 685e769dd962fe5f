#pragma once
// Keyboard navigation of dialogs and of windows that navigate like dialogs.
#include <cstdint>

#include "platform/user/message_queue.h"

namespace morven::platform {

// Offers a message to the dialog (IsDialogMessage): false when it is for another
// window; otherwise the message is handled — a navigation key acted on, anything else
// translated and dispatched — and the caller goes on with the next message.
bool IsDialogMessage(uint32_t dialog, const Message& message);

// The default handling of dialogs and windows that act as dialogs (DefDlgProc): as
// DefWindowProc, except that closing does not destroy the dialog but tells it to
// cancel (WM_COMMAND with id 2 and the control of that id, if any).
int32_t DefDlgProc(const Message& message);

}  // namespace morven::platform
