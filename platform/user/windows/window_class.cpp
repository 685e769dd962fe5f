#include "platform/user/windows/window_class.h"

#include <deque>

#include "platform/name_match.h"

namespace morven::platform {
namespace {

// A deque: records keep their address while classes are added.
std::deque<WindowClass> g_classes;

}  // namespace

bool RegisterClass(const WindowClass& window_class) {
  if (FindClass(window_class.name) != nullptr) return false;
  g_classes.push_back(window_class);
  return true;
}

const WindowClass* FindClass(std::string_view name) {
  for (const WindowClass& c : g_classes)
    if (SameIgnoringCase(c.name, name)) return &c;
  return nullptr;
}

}  // namespace morven::platform
