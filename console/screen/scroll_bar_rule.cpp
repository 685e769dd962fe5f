#include "console/screen/scroll_bar_rule.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/message_queue.h"

namespace morven {
namespace {

using namespace platform;

constexpr uint32_t kLowWord = 0xFFFF;

// The control a scroll message names, by the low 16 bits of its handle (which name
// the live window of their slot), as some programs keep only those.
uint32_t ScrollBarOf(const Message& m) { return static_cast<uint32_t>(m.lparam) & kLowWord; }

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
