// "BUTTON": push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>

#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/input/keys.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

// The button's type as a number taken from the low four bits of its class style.
uint32_t TypeOf(const WindowRecord& b) { return ClassStyleBits(b) & kBsTypeMask; }

bool IsCheckable(uint32_t type) {
  return type == kBsCheckBox || type == kBsAutoCheckBox || type == kBsRadioButton || type == kBs3State ||
         type == kBsAuto3State || type == kBsAutoRadioButton;
}

// Clamps the state to what the type holds: a three-state box turns 5 into 2, and a two-state one
// turns any non-zero value into 1. Types that cannot be checked keep their state.
void SetCheckState(WindowRecord& b, uint32_t state) {
  uint32_t type = TypeOf(b);
  if (!IsCheckable(type)) return;
  bool three_states = type == kBs3State || type == kBsAuto3State;
  b.control.check = three_states ? static_cast<int32_t>(std::min(state, 2u)) : (state != 0 ? 1 : 0);
  b.view->SetCheck(b.control.check);
}

// Unchecks only the other auto radio buttons of the group, then checks this one; plain radio
// buttons and other controls in the group keep their state.
void CheckInGroup(WindowRecord& b) {
  for (uint32_t other : GroupOf(b)) {
    WindowRecord* o = FindControl(other, WidgetKind::Button);
    if (o != nullptr && o != &b && TypeOf(*o) == kBsAutoRadioButton) SetCheckState(*o, 0);
  }
  SetCheckState(b, 1);
}

}  // namespace

// A missing or disabled button is ignored, and a group box returns before notifying, so it never
// posts kBnClicked.
void ClickButton(uint32_t button) {
  WindowRecord* b = FindControl(button, WidgetKind::Button);
  if (b == nullptr || !b->enabled) return;
  switch (TypeOf(*b)) {
    case kBsAutoCheckBox: SetCheckState(*b, b->control.check == 0 ? 1 : 0); break;
    // Cycles the state 0, 1, 2 and back to 0.
    case kBsAuto3State: SetCheckState(*b, static_cast<uint32_t>((b->control.check + 1) % 3)); break;
    case kBsAutoRadioButton: CheckInGroup(*b); break;
    case kBsGroupBox: return;  // a frame, not a button
    default: break;
  }
  Notify(*b, kBnClicked);
}

int32_t ButtonProcedure(const Message& m) {
  WindowRecord* b = FindControl(m.window, WidgetKind::Button);
  int32_t result = 0;
  if (b == nullptr) return DefWindowProc(m);
  switch (m.number) {
    // Non-checkable types answer 0 here, whereas kBmGetState returns the stored check value for
    // any type.
    case kBmGetCheck: return IsCheckable(TypeOf(*b)) ? b->control.check : 0;
    case kBmGetState: return b->control.check;
    case kBmSetCheck: SetCheckState(*b, m.wparam); return 0;
    case kBmClick: ClickButton(m.window); return 0;
    case kWmKeyUp:  // the space bar clicks a focused button when it goes up
      if (m.wparam == kVkSpace) ClickButton(m.window);
      return 0;
    default: break;
  }
  if (AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
