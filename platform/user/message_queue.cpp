/*
 * Holds the message queue: a deque of posted messages, a quit flag and a list of timers.
 * PeekMessage checks for a run-ending signal, lets the host and the partner link deliver, then
 * looks in a fixed order: posted messages, quit, a pending paint, an elapsed timer. GetMessage and
 * WaitMessage call WaitForUser until something is there, so the user driver's actions feed the
 * queue. Dispatch runs the target window's procedure, or DefWindowProc.
 */
#include "platform/user/message_queue.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/posix/host/clock.h"
#include "platform/run/run_end.h"
#include "platform/user/input/user_input.h"
#include "platform/user/remote_windows.h"
#include "platform/user/window_driver.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {
namespace {

// Oldest first, except that TranslateMessage pushes the character message in at the front.
std::deque<Message> g_queue;
// A flag, not a queued message: however many calls are made, one WM_QUIT is delivered, and only
// after the queue is empty.
bool g_quit_posted = false;

struct Timer {
  uint32_t window;
  uint32_t id;
  uint32_t interval;
  // Ticks are compared by unsigned difference, so wrapping works: started 0xFFFFFFF0 and now 0x10
  // give an elapsed 0x20.
  uint32_t started;  // TickCount of the start or of the last WM_TIMER taken
};
std::vector<Timer> g_timers;

// A timer message is made when it is looked for, so one timer never has more than one
// waiting (as Windows coalesces them).
bool ElapsedTimer(Message& out, bool remove) {
  uint32_t now = TickCount();
  // The first elapsed timer in list order wins. Example: interval 100, started 1000, now 1150
  // fires and restarts at 1150, so the next is due at 1250; overdue time is not carried over. A
  // peek without remove leaves started alone, so the same timer shows again.
  for (Timer& t : g_timers) {
    if (now - t.started < t.interval) continue;
    out = Message{t.window, kWmTimer, t.id, 0};
    if (remove) t.started = now;
    return true;
  }
  return false;
}

}  // namespace

void PostMessage(const Message& message) {
  // A window of another runtime (the partner protocol) gets it over the link.
  if (IsRemoteWindow(message.window)) {
    PostToRemoteWindow(message.window, message.number, message.wparam, message.lparam);
    return;
  }
  g_queue.push_back(message);
}

void PostQuitMessage() { g_quit_posted = true; }

bool KeyboardInputQueued() {
  return std::any_of(g_queue.begin(), g_queue.end(),
                     [](const Message& m) { return m.number >= kWmKeyDown && m.number <= kWmLastKeyboard; });
}

bool PeekMessage(Message& out, bool remove) {
  // Every pump and every wait looks here, between statements: a safe point to end at.
  EndRunIfSignalled();
  CurrentWindowDriver().process_events();
  // Both calls can post, so their messages are already in the queue checked below.
  ReceiveRemoteMessages();
  if (!g_queue.empty()) {
    out = g_queue.front();
    // Only the copy handed out is redirected; a peeked entry left in the queue is resolved again
    // when taken.
    if (out.to_focus) {
      if (uint32_t focus = GetFocus(); focus != 0) out.window = focus;
      out.to_focus = false;
    }
    if (remove) g_queue.pop_front();
    return true;
  }
  if (g_quit_posted) {
    out = Message{0, kWmQuit, 0, 0};
    if (remove) g_quit_posted = false;
    return true;
  }
  // A paint request stays until the window's procedure validates the window.
  if (uint32_t window = WindowNeedingPaint(); window != 0) {
    // Returned even when remove is set, so PumpMessages keeps meeting it until the procedure
    // validates the window.
    out = Message{window, kWmPaint, 0, 0};
    return true;
  }
  return ElapsedTimer(out, remove);
}

int32_t DispatchMessage(const Message& message) {
  WindowRecord* w = FindWindowRecord(message.window);
  return w != nullptr && w->procedure != nullptr ? w->procedure(message) : DefWindowProc(message);
}

int32_t SendMessage(uint32_t window, uint32_t number, uint32_t wparam, int32_t lparam) {
  return DispatchMessage(Message{window, number, wparam, lparam});
}

int32_t SendTextMessage(uint32_t window, uint32_t number, uint32_t wparam, std::string& text) {
  Message m{window, number, wparam, 0};
  // Points at the caller's string, valid only during this synchronous dispatch.
  m.text = &text;
  return DispatchMessage(m);
}

void TranslateMessage(const Message& message) {
  if (message.character < 0) return;
  if (message.number != kWmKeyDown && message.number != kWmSysKeyDown) return;
  uint32_t number = message.number == kWmKeyDown ? kWmChar : kWmSysChar;
  // Keeps the key-down's lParam.
  g_queue.push_front(Message{message.window, number, static_cast<uint32_t>(message.character), message.lparam});
}

void PumpMessages() {
  Message m;
  while (PeekMessage(m, true)) {
    TranslateMessage(m);
    DispatchMessage(m);
  }
}

// Leaves the message in the queue for the next GetMessage or PeekMessage.
void WaitMessage() {
  Message m;
  while (!PeekMessage(m, false)) WaitForUser();
}

Message GetMessage() {
  Message m;
  while (!PeekMessage(m, true)) WaitForUser();
  return m;
}

void SetTimer(uint32_t window, uint32_t id, uint32_t interval) {
  KillTimer(window, id);
  // KillTimer first, so a window and id never have two entries; an interval of 1 becomes
  // kTimerMinimum, 10.
  g_timers.push_back(Timer{window, id, std::max(interval, kTimerMinimum), TickCount()});
}

bool KillTimer(uint32_t window, uint32_t id) {
  auto it =
      std::find_if(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == g_timers.end()) return false;
  g_timers.erase(it);
  return true;
}

bool NextTimerDue(uint32_t& due) {
  if (g_timers.empty()) return false;
  uint32_t now = TickCount();
  uint32_t soonest = UINT32_MAX;
  for (const Timer& t : g_timers) {
    uint32_t elapsed = now - t.started;
    // An overdue timer gives 0; interval 100 with 30 elapsed gives 70, so due is now + 70. Due may
    // wrap and is meant for signed-difference comparison.
    soonest = std::min(soonest, elapsed >= t.interval ? 0 : t.interval - elapsed);
  }
  due = now + soonest;
  return true;
}

void ForgetWindowMessages(uint32_t window) {
  // The quit flag and any pending paint are untouched.
  std::erase_if(g_queue, [&](const Message& m) { return m.window == window; });
  std::erase_if(g_timers, [&](const Timer& t) { return t.window == window; });
}

}  // namespace morven::platform
