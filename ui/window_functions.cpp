// Functions on any window: messages, activation, showing, focus, destruction, the
// controls of a dialog, the client size and the window text.
#include <cstdio>
#include <optional>
#include <string>

#include "console/event_state.h"
#include "core/errors/run_error.h"
#include "core/registration/builtin_functions.h"
#include "core/values/wrapping.h"
#include "platform/user/control_messages.h"
#include "platform/user/remote_windows.h"
#include "platform/user/windows/window.h"
#include "ui/control_arguments.h"

namespace morven {
namespace {

using namespace platform;

// The handle that addresses every top-level window at once.
constexpr uint32_t kBroadcast = 0xFFFF;

// Messages whose parameters point into the sender's memory: texts handed in or out,
// results written back. Controls take and give texts only through the functions made
// for them; the messages themselves carry numbers.
struct PointerMessage {
  uint32_t number;
  bool wparam, lparam;  // which parameters are pointers
};
constexpr PointerMessage kPointerMessages[] = {
    {kWmSetText, false, true},      {kWmGetText, false, true},      {kEmGetSel, true, true},
    {kEmReplaceSel, false, true},   {kEmGetLine, false, true},      {kSbmGetRange, true, true},
    {kLbAddString, false, true},    {kLbInsertString, false, true}, {kLbGetText, false, true},
    {kLbSelectString, false, true}, {kLbFindString, false, true},   {kLbFindStringExact, false, true},
    {kCbAddString, false, true},    {kCbInsertString, false, true}, {kCbGetLbText, false, true},
    {kCbSelectString, false, true}, {kCbFindString, false, true},   {kCbFindStringExact, false, true},
};

const PointerMessage* PointerMessageOf(uint32_t number) {
  for (const PointerMessage& m : kPointerMessages)
    if (m.number == number) return &m;
  return nullptr;
}

struct MessageArguments {
  uint32_t window, number, wparam;
  int32_t lparam;
};

// handle, message, wParam (its integer form), lParam.
MessageArguments ReadMessage(const char* what) {
  MessageArguments a{};
  a.window = ReadHandle(',');
  a.number = ReadHandle(',');
  ReadArgument(',', kKindAny);
  a.wparam = static_cast<uint32_t>(IntValue);
  a.lparam = ReadLongForm(')');
  if (a.window == kBroadcast) {
    char text[96];
    std::snprintf(text, sizeof text, "%s to every top-level window (handle 65535)", what);
    NotAvailable(text);
  }
  return a;
}

// The four shapes a window takes, for Windows' show commands 0..9 (anything else
// hides): hidden, normal, minimised, maximised.
int32_t ShowShape(int32_t command) {
  static constexpr int32_t kShapes[] = {kSwHide,       kSwShowNormal, kSwShowMinimized, kSwShowMaximized,
                                        kSwShowNormal, kSwShowNormal, kSwShowMinimized, kSwShowMinimized,
                                        kSwShowNormal, kSwShowNormal};
  return command >= 0 && command <= 9 ? kShapes[command] : kSwHide;
}

// 0x3E, 0x3F: handle; the height or width of its client area (0 for no window).
void ClientSizeResult(bool height) {
  int32_t w = 0, h = 0;
  ClientSize(ReadHandle(')'), w, h);
  IntegerResult(height ? h : w);
}

}  // namespace

void ClientHeightFunction() { ClientSizeResult(true); }

void ClientWidthFunction() { ClientSizeResult(false); }

// 0x40: dialog, id; the dialog's control with that id.
void DialogItemFunction() {
  uint32_t dialog = ReadHandle(',');
  HandleResult(GetDlgItem(dialog, ReadHandle(')')));
}

// 0x4B: handle, message, wParam, lParam; 1 when the message was posted. A message
// with pointers is never posted (it would outlive what it points to), nor one for a
// handle that is no window; handle 0 posts to the program itself. Another runtime's
// main window gets it over the link; other programs on the desktop take no messages.
void PostMessageFunction() {
  MessageArguments a = ReadMessage("function code 0x4B (POSTMSG)");
  bool posted = false;
  if (PointerMessageOf(a.number) == nullptr) {
    if (IsRemoteWindow(a.window)) {
      posted = PostToRemoteWindow(a.window, a.number, a.wparam, a.lparam);
    } else if (a.window == 0 || IsWindow(a.window)) {
      PostMessage(Message{a.window, a.number, a.wparam, a.lparam});
      posted = true;
    }
  }
  IntegerResult(posted ? 1 : 0);
}

// 0xE6: handle, message, wParam, lParam; what the window's procedure returns. A
// pointer a program passes (an area address) cannot be followed by the controls.
void SendMessageFunction() {
  MessageArguments a = ReadMessage("function code 0xE6 (SENDMSG)");
  const PointerMessage* pointers = PointerMessageOf(a.number);
  if (pointers != nullptr && ((pointers->wparam && a.wparam != 0) || (pointers->lparam && a.lparam != 0))) {
    char text[112];
    std::snprintf(text, sizeof text, "function code 0xE6 (SENDMSG) of message 0x%04X with a pointer", a.number);
    NotAvailable(text);
  }
  IntegerResult(SendMessage(a.window, a.number, a.wparam, a.lparam));
}

// 0xE8: the active window.
void ActiveWindowFunction() { HandleResult(GetActiveWindow()); }

// 0xE9: handle; makes it the active window; the one active before. Another program's
// window on the desktop is activated there; the runtime's active window stays what it
// was and is the result.
void ActivateFunction() {
  uint32_t window = ReadHandle(')');
  HandleResult(ActivateDesktopWindow(window) ? GetActiveWindow() : SetActiveWindow(window));
}

// 0xEA: handle, show command; 1 when the window was visible before.
void ShowWindowFunction() {
  uint32_t window = ReadHandle(',');
  int32_t command = ReadLongForm(')');
  bool was_visible = IsWindowVisible(window);
  ShowWindow(window, ShowShape(command));
  IntegerResult(was_visible ? 1 : 0);
}

// 0xEB: handle (0: nobody); gives it the keyboard focus; the window that had it. A
// handle that is no window changes nothing and gives 0.
void SetFocusFunction() {
  uint32_t window = ReadHandle(')');
  if (window != 0 && !IsWindow(window)) {
    IntegerResult(0);
    return;
  }
  uint32_t previous = GetFocus();
  SetFocus(window);
  HandleResult(previous);
}

// 0xEC: handle; 1 when it has the focus. After F1 in the general wait the focused
// window's handle counts negated, so the program can tell where help was asked for.
void HasFocusFunction() {
  int32_t window = ReadLongForm(')');
  auto focus = static_cast<int32_t>(GetFocus());
  if (Events.help_key) focus = WrapNeg(focus);
  IntegerResult(focus == window ? 1 : 0);
}

// 0xED: handle; 1 when the window was destroyed.
void DestroyWindowFunction() { IntegerResult(DestroyWindow(ReadHandle(')')) ? 1 : 0); }

// 0xF8: handle; its window text, at most 255 bytes (another program's window on the
// desktop: its title).
void WindowTextFunction() {
  uint32_t window = ReadHandle(')');
  std::string text;
  if (std::optional<std::string> title = DesktopWindowTitle(window)) {
    ControlTextResult(static_cast<int32_t>(title->size()), *title);
    return;
  }
  ControlTextResult(SendTextMessage(window, kWmGetText, kControlTextLimit + 1, text), text);
}

}  // namespace morven
