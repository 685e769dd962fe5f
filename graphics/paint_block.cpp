// STARTPAINT and ENDPAINT: for the span of the block the drawing commands draw into
// another window (and not into the BackingBitmap) or into the memory bitmap.
#include "console/console_output.h"
#include "console/main_window.h"
#include "console/message_pump.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_state.h"
#include "graphics/memory_bitmap.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

constexpr int32_t kMemoryBitmapTarget = -1;

bool RedirectsNothing(int32_t target) {
  return MainWindowExists() && static_cast<uint32_t>(target) == MainWindow.handle;
}

// The context of another window: 0 for a handle that is no window, so the drawing
// simply does not happen.
uint32_t ContextOfWindow(int32_t target) {
  auto window = static_cast<uint32_t>(target);
  return platform::IsWindow(window) ? platform::WindowContext(window) : 0;
}

}  // namespace

void StartPaintCommand() {
  LineHandled = true;
  if (PrintJobOpen()) RunError(221, "STARTPAINT");
  if (Painting.open) RunError(249, "STARTPAINT");
  ReadArgument(' ', kKindAny);
  int32_t target = IntValue;
  if (!RedirectsNothing(target)) {
    Painting.saved_target = TargetContext;
    Painting.saved_mirror = MirrorContext;
    uint32_t context = target == kMemoryBitmapTarget ? MemoryBitmapContext() : ContextOfWindow(target);
    TargetContext = MirrorContext = context;
  }
  Painting.target = target;
  Painting.open = true;
}

void EndPaintCommand() {
  LineHandled = true;
  if (!Painting.open) RunError(124, "");
  if (!RedirectsNothing(Painting.target)) {
    TargetContext = Painting.saved_target;
    MirrorContext = Painting.saved_mirror;
  }
  Painting.open = false;
  PumpMessages();
}

}  // namespace morven
