#include "platform/user/input/pointer.h"

#include "platform/user/window_driver.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {
namespace {

int32_t g_display_count = 0;

}  // namespace

void SetWindowPointer(uint32_t window, Pointer pointer) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return;
  w->pointer = pointer;
  w->view->SetPointer(pointer);
}

std::optional<Pointer> WindowPointer(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return std::nullopt;
  return w->pointer;
}

int32_t ShowPointer(bool show) {
  bool was_visible = g_display_count >= 0;
  g_display_count += show ? 1 : -1;
  bool visible = g_display_count >= 0;
  if (visible != was_visible) CurrentWindowDriver().show_pointer(visible);
  return g_display_count;
}

void SetWindowIcon(uint32_t window, const IconPicture& icon) {
  if (WindowRecord* w = FindWindowRecord(window)) w->view->SetIcon(icon);
}

}  // namespace morven::platform
