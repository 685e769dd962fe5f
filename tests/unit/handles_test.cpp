// Handles: kinds kept apart, stale handles found as nothing, and the low word alone
// naming a window (the runtime's or one standing for a window not of the runtime).
#include <gtest/gtest.h>

#include "platform/handles.h"

namespace morven::platform {
namespace {

constexpr uint32_t kLowWord = 0xFFFF;

TEST(Handles, TheLowWordNamesOnlyWindows) {
  int object = 0;
  const struct {
    HandleKind kind;
    bool by_low_word;
  } cases[] = {
      {HandleKind::Window, true},
      {HandleKind::RemoteWindow, true},
      {HandleKind::Pen, false},
      {HandleKind::Port, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // A slot used once before, so its handle has a generation above 1 and the low word
    // differs from the handle.
    ReleaseHandle(NewHandle(c.kind, &object));
    uint32_t h = NewHandle(c.kind, &object);
    ASSERT_NE(h & kLowWord, h);
    EXPECT_EQ(FindHandle(h, c.kind), &object);
    EXPECT_EQ(FindHandle(h & kLowWord, c.kind), c.by_low_word ? &object : nullptr);
    EXPECT_EQ(FindHandle(h, c.kind == HandleKind::Window ? HandleKind::RemoteWindow : HandleKind::Window), nullptr);
    ReleaseHandle(h);
    EXPECT_EQ(FindHandle(h, c.kind), nullptr);
    EXPECT_EQ(FindHandle(h & kLowWord, c.kind), nullptr);
  }
}

}  // namespace
}  // namespace morven::platform
