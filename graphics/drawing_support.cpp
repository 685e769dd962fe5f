/*
 * Keeps the program's pen, brush and font selected into both drawing contexts and takes them out
 * again, checks that there is somewhere to draw, and scales coordinates by 10 while a print job is
 * open. Each object is deselected, with the stock object of its kind put back in, before it is
 * deleted.
 */
#include "graphics/drawing_support.h"
#include "graphics/graphics_state.h"

#include <algorithm>
#include <cstdint>

#include "console/console_output.h"
#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/shutdown.h"
#include "graphics/memory_bitmap.h"
#include "platform/gdi/drawing.h"
#include "platform/handles.h"

namespace morven {

namespace {

// What the contexts held before the program's object of a kind: selected back before
// the program's object is deleted. A stock object, so it is never gone.
uint32_t DefaultOfKind(uint32_t object) {
  using platform::HandleKind;
  using platform::StockObject;
  // A handle of no known kind gives 0, which selects nothing.
  switch (platform::KindOfHandle(object).value_or(HandleKind::Window)) {
    case HandleKind::Pen: return platform::StockObjectHandle(StockObject::BlackPen);
    case HandleKind::Brush: return platform::StockObjectHandle(StockObject::WhiteBrush);
    case HandleKind::Font: return platform::StockObjectHandle(StockObject::SystemFixedFont);
    default: return 0;
  }
}

// A handle of 0 means no object; resetting it to 0 makes a second Release do nothing.
void Release(uint32_t& current) {
  if (current == 0) return;
  uint32_t stock = DefaultOfKind(current);
  platform::SelectObject(TargetContext, stock);
  platform::SelectObject(MirrorContext, stock);
  platform::DeleteObject(current);
  current = 0;
}

}  // namespace

void RequireWindow() {
  if (!MainWindowExists() && !Painting.open) RunError(237, "");
}

int32_t PrintScale() { return PrintJobOpen() ? 10 : 1; }

int32_t PrintScaled(int32_t value) {
  // Example: 434567890 times 10 is over INT32_MAX, so the result is clamped to INT32_MAX.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} * PrintScale(), INT32_MIN, INT32_MAX));
}

void ReplaceProgramObject(uint32_t& current, uint32_t made) {
  Release(current);
  current = made;
  platform::SelectObject(TargetContext, made);
  platform::SelectObject(MirrorContext, made);
}

void ReleaseDrawingObjects() {
  DeleteMemoryBitmap();
  Release(CurrentBrush);
  Release(CurrentFont);
  Release(CurrentPen);
}

const ShutdownStep kDrawingObjectsAtEnd{ShutdownPhase::ReleaseDrawingObjects, "drawing objects", ReleaseDrawingObjects};

}  // namespace morven
