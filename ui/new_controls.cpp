/*
 * Hands out control identifiers from the shared counter, and gives new controls the current font
 * when ControlsTakeFont is set.
 */
#include "ui/new_controls.h"

#include "console/main_window.h"
#include "platform/user/message_queue.h"
#include "ui/ui_state.h"

namespace morven {

uint32_t TakeControlId() {
  auto id = static_cast<uint32_t>(ControlIdCounter);
  ControlIdCounter = static_cast<int32_t>(id + 1);  // wraps in 32 bits like every counter
  return id;
}

void GiveControlFont(uint32_t window) {
  if (ControlsTakeFont) platform::SendMessage(window, platform::kWmSetFont, CurrentFont, 1);
}

}  // namespace morven
