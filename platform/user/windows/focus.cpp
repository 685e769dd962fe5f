// The keyboard focus: one window at a time, told by WM_KILLFOCUS and WM_SETFOCUS.
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

uint32_t g_focus = 0;
uint32_t g_active = 0;

uint32_t TopLevelOf(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  while (w != nullptr && w->parent != 0) w = FindWindowRecord(w->parent);
  return w != nullptr ? w->handle : 0;
}

// Moves the focus and tells both windows at once, as Windows does inside the click or
// key that moved it: the notifications they post (EN_KILLFOCUS, ...) are queued before
// whatever the same click or key does next (BN_CLICKED, LBN_SELCHANGE), so a program
// sees the control that lost the focus first and the clicked control last. When the
// host moved its own focus, the view has it already.
void MoveFocus(uint32_t window, bool host_moved) {
  WindowRecord* w = FindWindowRecord(window);
  if (window != 0 && w == nullptr) return;
  uint32_t previous = GetFocus();
  if (previous == window) return;
  g_focus = window;
  if (w != nullptr && !host_moved) w->view->TakeFocus();
  if (previous != 0) SendMessage(previous, kWmKillFocus, window, 0);
  // The window losing the focus may have passed it on meanwhile.
  if (window != 0 && GetFocus() == window) SendMessage(window, kWmSetFocus, previous, 0);
}

}  // namespace

uint32_t GetActiveWindow() { return FindWindowRecord(g_active) != nullptr ? g_active : 0; }

uint32_t SetActiveWindow(uint32_t window) {
  uint32_t top = TopLevelOf(window);
  if (top == 0) return 0;
  uint32_t previous = GetActiveWindow();
  g_active = top;
  FindWindowRecord(top)->view->Activate();
  return previous;
}

void ForgetActivationOf(uint32_t window) {
  if (g_active == window) g_active = 0;
}

uint32_t GetFocus() { return FindWindowRecord(g_focus) != nullptr ? g_focus : 0; }

void SetFocus(uint32_t window) { MoveFocus(window, false); }

void NoteHostFocus(uint32_t window) {
  if (window != 0) MoveFocus(window, true);
}

void ForgetFocusOf(uint32_t window) {
  if (g_focus == window) g_focus = 0;
}

}  // namespace morven::platform
