// What windows do by default: the handling of messages their procedure leaves to the
// system, the default beep and the pointer.
#include "platform/audio/sound_timeline.h"
#include "platform/run/automation_contract.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/pointer.h"
#include "platform/user/input/user_input.h"
#include "platform/user/window_driver.h"
#include "platform/user/windows/window_record.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

// The menu bar of the window's top-level window takes the keyboard (F10).
void EnterMenuMode(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  while (w != nullptr && w->parent != 0 && (w->style & kWsChild) != 0) w = FindWindowRecord(w->parent);
  if (w != nullptr && w->view != nullptr && HasMenuBar(*w)) w->view->EnterMenuMode();
}

}  // namespace

int32_t DefWindowProc(const Message& m) {
  int32_t result = 0;
  if ((m.number == kWmSetText || m.number == kWmGetText || m.number == kWmGetTextLength) &&
      AnswerCommonMessage(m, result))
    return result;
  switch (m.number) {
    case kWmNcCreate: return 1;  // the creation goes on
    case kWmSysCommand:
      if ((m.wparam & 0xFFF0u) == kScClose) SendMessage(m.window, kWmClose, 0, 0);
      return 0;
    case kWmSysKeyDown:
      if (m.wparam == kVkF4 && (static_cast<uint32_t>(m.lparam) & 0x20000000u) != 0)
        PostMessage(Message{m.window, kWmSysCommand, kScClose, 0});
      if (m.wparam == kVkF10 && !IsKeyDown(kVkShift)) EnterMenuMode(m.window);  // Shift+F10 is the context menu
      return 0;
    case kWmSysChar:
      // Alt+letter that no control and no menu title took (Alt+Space is the window menu).
      if (m.wparam != ' ') MessageBeep();
      return 0;
    case kWmClose: DestroyWindow(m.window); return 0;
    case kWmPaint:
      BeginPaint(m.window);
      EndPaint(m.window);
      return 0;
    default: return 0;
  }
}

// The default sound is one of the timeline's sounds: logged, and heard through the
// sound back end like every other.
void MessageBeep() { audio::DefaultBeep(); }

void SetArrowCursor(uint32_t window) { SetWindowPointer(window, Pointer::Arrow); }

}  // namespace morven::platform
