#include "console/scroll_bar_rule.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/window.h"

namespace morven {
namespace {

using namespace platform;

constexpr uint32_t kLowWord = 0xFFFF;

// The window whose handle has these low 16 bits, searched through every top-level
// window from `start`'s and their descendants; 0 when none.
uint32_t WindowByLowWord(uint32_t start, uint32_t low) {
  uint32_t top = start;
  while (uint32_t up = GetParent(top)) top = up;
  for (uint32_t w = GetWindow(top, kGwHwndFirst); w != 0; w = GetWindow(w, kGwHwndNext)) {
    if ((w & kLowWord) == low) return w;
    uint32_t found = 0;
    EnumChildWindows(w, [&](uint32_t child) {
      if ((child & kLowWord) == low) found = child;
      return found == 0;
    });
    if (found != 0) return found;
  }
  return 0;
}

// The control a scroll message names. The rule addresses it by the low 16 bits of its
// handle, so programs that kept only those still reach it; a full handle is taken as
// it is.
uint32_t ScrollBarOf(const Message& m) {
  auto named = static_cast<uint32_t>(m.lparam);
  if (named == 0 || IsWindow(named)) return named;
  return WindowByLowWord(m.window, named & kLowWord);
}

}  // namespace

void ApplyScrollBarRule(const Message& m) {
  uint32_t bar = ScrollBarOf(m);
  int32_t low = 0, high = 0, now = 0;
  if (bar == 0 || !ScrollBarState(bar, low, high, now)) return;
  int64_t minimum = low, maximum = high, position = now;
  int64_t page = std::max<int64_t>((maximum - minimum + 1) / 10, 1);
  switch (m.wparam & kLowWord) {
    case kSbLineUp:
      if (position > minimum) --position;
      break;
    case kSbLineDown:
      if (position < maximum) ++position;
      break;
    case kSbPageUp: position -= page; break;
    case kSbPageDown: position += page; break;
    case kSbThumbPosition:
    case kSbThumbTrack: position = m.wparam >> 16; break;
    case kSbTop: position = minimum; break;
    case kSbBottom: position = maximum; break;
    default: return;
  }
  // The control keeps the position inside its range.
  position = std::clamp<int64_t>(position, INT32_MIN, INT32_MAX);
  SendMessage(bar, kSbmSetPos, static_cast<uint32_t>(position), 1);
}

}  // namespace morven
