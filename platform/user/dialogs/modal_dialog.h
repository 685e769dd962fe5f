#pragma once
// Modal dialogs: the owner is disabled while the dialog runs, and the dialog's own
// loop dispatches the messages of every window, so the program's windows keep
// repainting and its timers keep firing while the interpreter itself waits.
#include <cstdint>
#include <functional>

#include "platform/user/message_queue.h"

namespace morven::platform {

// What the dialog does with a WM_COMMAND sent or posted to it: (control id,
// notification code). It calls EndDialog to close.
using DialogCommandHandler = std::function<void(uint32_t id, uint32_t code)>;

// Shows the (hidden, fully built) dialog, makes it active with the focus in the
// control focus_id, and runs until EndDialog;
// then destroys it, enables and reactivates the owner, and returns EndDialog's result.
// A quit message ends the dialog as cancelled (2) and stays for the program's loop.
int32_t RunModalDialog(uint32_t dialog, uint32_t owner, uint32_t focus_id, DialogCommandHandler on_command);

void EndDialog(uint32_t dialog, int32_t result);

// The dialog class's procedure offers WM_COMMAND here first: true when the message was
// for a running modal dialog, which has then handled it.
bool OfferToModalDialog(const Message& message);

}  // namespace morven::platform
