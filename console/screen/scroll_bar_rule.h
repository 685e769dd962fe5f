#pragma once
// The scroll bar rule of the runtime's window procedures: a scroll message from a
// scroll bar control moves that control's position by the request code.
#include "platform/user/message_queue.h"

namespace morven {

// For WM_HSCROLL and WM_VSCROLL; messages that name no scroll bar control (a window's
// own scroll bars send lParam 0) change nothing.
void ApplyScrollBarRule(const platform::Message& message);

}  // namespace morven
