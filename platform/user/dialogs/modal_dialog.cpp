#include "platform/user/dialogs/modal_dialog.h"

#include <vector>

#include "platform/user/control_messages.h"
#include "platform/user/dialogs/dialog_manager.h"
#include "platform/user/windows/window.h"

namespace morven::platform {
namespace {

struct Running {
  uint32_t dialog;
  DialogCommandHandler on_command;
  bool ended = false;
  int32_t result = 0;
};

// Nested dialogs (a dialog opened from a timer's handling) each have their record;
// the innermost is last.
std::vector<Running*> g_running;

Running* Find(uint32_t dialog) {
  for (Running* r : g_running)
    if (r->dialog == dialog) return r;
  return nullptr;
}

}  // namespace

int32_t RunModalDialog(uint32_t dialog, uint32_t owner, uint32_t focus_id, DialogCommandHandler on_command) {
  Running running{dialog, std::move(on_command)};
  g_running.push_back(&running);
  bool owner_was_enabled = owner != 0 && IsWindowEnabled(owner);
  if (owner_was_enabled) EnableWindow(owner, false);
  ShowWindow(dialog, kSwShowNormal);
  SetActiveWindow(dialog);
  if (uint32_t first = GetDlgItem(dialog, focus_id)) SetFocus(first);
  while (!running.ended && IsWindow(dialog)) {
    Message m = GetMessage();
    if (m.number == kWmQuit) {
      PostQuitMessage();
      running.result = kIdCancelCommand;
      break;
    }
    if (IsDialogMessage(dialog, m)) continue;
    TranslateMessage(m);
    DispatchMessage(m);
  }
  g_running.pop_back();
  if (owner_was_enabled) EnableWindow(owner, true);
  DestroyWindow(dialog);
  if (owner != 0 && IsWindow(owner)) SetActiveWindow(owner);
  return running.ended ? running.result : kIdCancelCommand;
}

void EndDialog(uint32_t dialog, int32_t result) {
  if (Running* r = Find(dialog)) {
    r->ended = true;
    r->result = result;
  }
}

bool OfferToModalDialog(const Message& message) {
  Running* r = Find(message.window);
  if (r == nullptr) return false;
  if (message.number == kWmCommand && !r->ended) r->on_command(message.wparam & 0xFFFFu, message.wparam >> 16);
  return message.number == kWmCommand;
}

}  // namespace morven::platform
