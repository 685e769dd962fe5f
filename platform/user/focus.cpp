// The keyboard focus: one window at a time, told by WM_KILLFOCUS and WM_SETFOCUS.
#include "platform/user/window_tree.h"

namespace morven::platform {
namespace {

uint32_t g_focus = 0;
uint32_t g_active = 0;

uint32_t TopLevelOf(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  while (w != nullptr && w->parent != 0) w = FindWindowRecord(w->parent);
  return w != nullptr ? w->handle : 0;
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

void SetFocus(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (window != 0 && w == nullptr) return;
  uint32_t previous = GetFocus();
  if (previous == window) return;
  g_focus = window;
  if (w != nullptr) w->view->TakeFocus();
  if (previous != 0) SendMessage(previous, kWmKillFocus, window, 0);
  if (window != 0) SendMessage(window, kWmSetFocus, previous, 0);
}

void NoteHostFocus(uint32_t window) {
  if (FindWindowRecord(window) == nullptr) return;
  uint32_t previous = GetFocus();
  if (previous == window) return;
  g_focus = window;
  if (previous != 0) PostMessage(Message{previous, kWmKillFocus, window, 0});
  PostMessage(Message{window, kWmSetFocus, previous, 0});
}

void ForgetFocusOf(uint32_t window) {
  if (g_focus == window) g_focus = 0;
}

}  // namespace morven::platform
