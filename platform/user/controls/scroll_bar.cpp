// "SCROLLBAR": a range and a position. A scroll bar control does not move itself: a
// person's action is reported to the parent, whose program sets the new position.
#include <algorithm>

#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"

namespace morven::platform {
namespace {

// The vertical style bit decides whether the parent hears WM_VSCROLL or WM_HSCROLL.
bool IsVertical(const WindowRecord& bar) { return (ClassStyleBits(bar) & kSbsVert) != 0; }

void Show(WindowRecord& bar) {
  bar.view->SetScrollState(bar.control.scroll_min, bar.control.scroll_max, bar.control.scroll_pos);
}

// Clamps into the range whichever order minimum and maximum were given in: minimum 10, maximum 0
// and position 15 store 10. Returns the position from before the call and redraws.
int32_t SetPosition(WindowRecord& bar, int32_t position) {
  int32_t previous = bar.control.scroll_pos;
  int32_t low = std::min(bar.control.scroll_min, bar.control.scroll_max);
  int32_t high = std::max(bar.control.scroll_min, bar.control.scroll_max);
  bar.control.scroll_pos = std::clamp(position, low, high);
  Show(bar);
  return previous;
}

// The current position is clamped again into the new range; the return value is the old position,
// not the old range.
int32_t SetRange(WindowRecord& bar, int32_t minimum, int32_t maximum) {
  int32_t previous = bar.control.scroll_pos;
  bar.control.scroll_min = minimum;
  bar.control.scroll_max = maximum;
  SetPosition(bar, bar.control.scroll_pos);
  return previous;
}

}  // namespace

// The bar's own position is left alone: the action is posted to the parent, and a bar without a
// parent reports nothing.
void ScrollBarAction(uint32_t control, uint32_t code, int32_t position) {
  WindowRecord* bar = FindControl(control, WidgetKind::ScrollBar);
  if (bar == nullptr || bar->parent == 0) return;
  // Thumb codes carry the position's low 16 bits in the high word, so position 300 puts 0x012C
  // there; every other code sends the code alone.
  uint32_t wparam = (code & 0xFFFFu) | (static_cast<uint32_t>(position & 0xFFFF) << 16);
  if (code != kSbThumbPosition && code != kSbThumbTrack) wparam = code & 0xFFFFu;
  PostMessage(Message{bar->parent, IsVertical(*bar) ? kWmVScroll : kWmHScroll, wparam, static_cast<int32_t>(control)});
}

// False, with the outputs untouched, when the handle is not a scroll bar.
bool ScrollBarState(uint32_t control, int32_t& minimum, int32_t& maximum, int32_t& position) {
  WindowRecord* bar = FindControl(control, WidgetKind::ScrollBar);
  if (bar == nullptr) return false;
  minimum = bar->control.scroll_min;
  maximum = bar->control.scroll_max;
  position = bar->control.scroll_pos;
  return true;
}

int32_t ScrollBarProcedure(const Message& m) {
  WindowRecord* bar = FindControl(m.window, WidgetKind::ScrollBar);
  if (bar == nullptr) return DefWindowProc(m);
  switch (m.number) {
    // SBM_SETPOS takes the position in wparam; the range messages take the minimum in wparam and
    // the maximum in lparam.
    case kSbmSetPos: return SetPosition(*bar, static_cast<int32_t>(m.wparam));
    case kSbmGetPos: return bar->control.scroll_pos;
    case kSbmSetRange:
    case kSbmSetRangeRedraw: return SetRange(*bar, static_cast<int32_t>(m.wparam), m.lparam);
    default: break;
  }
  int32_t result = 0;
  if (AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
