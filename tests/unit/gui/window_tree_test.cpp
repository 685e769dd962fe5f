// The window tree on the real toolkit (offscreen): creation and destruction messages
// in Windows' order, the relations between windows, and classes as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace morven::platform {
namespace {

// One delivered message as recorded; lparam is not kept.
struct Seen {
  uint32_t window;
  uint32_t number;
  uint32_t wparam;
};
// Every message sent to a TESTWINDOW window, in the order of delivery; cleared in SetUp and
// between the phases of a test.
std::vector<Seen> g_seen;

// Records each message and then passes it to DefWindowProc, so the default handling still happens.
int32_t Recording(const Message& m) {
  g_seen.push_back(Seen{m.window, m.number, m.wparam});
  return DefWindowProc(m);
}

class WindowTreeTest : public ::testing::Test {
 protected:
  // Registered once for the whole suite; a later test checks that this first registration is the
  // one that stays.
  static void SetUpTestSuite() { RegisterClass(WindowClass{"TESTWINDOW", kCsOwnDc, Recording}); }
  void SetUp() override { g_seen.clear(); }

  static uint32_t Top(uint32_t style = 0, uint32_t owner = 0) {
    // The lower-case class name finds "TESTWINDOW" only because class lookup ignores case.
    WindowSpec spec{"testwindow", "top", style, 0, 10, 20, 200, 100};
    spec.owner = owner;
    return CreateWindow(spec);
  }
  static uint32_t Child(uint32_t parent, uint32_t id) {
    WindowSpec spec{"TESTWINDOW", "child", kWsChild, 0, 5, 5, 50, 20};
    spec.parent = parent;
    // This id is what GetDlgItem and GetDlgCtrlID see and what WM_PARENTNOTIFY carries in its high
    // word.
    spec.id = id;
    return CreateWindow(spec);
  }
  static std::vector<uint32_t> NumbersFor(uint32_t window) {
    std::vector<uint32_t> out;
    for (const Seen& s : g_seen)
      if (s.window == window) out.push_back(s.number);
    return out;
  }
};

TEST_F(WindowTreeTest, CreationMessagesComeInWindowsOrder) {
  uint32_t top = Top();
  ASSERT_NE(top, 0u);
  // A top-level window is asked for its min/max info twice, before WM_NCCREATE and again before
  // its first WM_SIZE; a child is never asked.
  EXPECT_EQ(NumbersFor(top),
            (std::vector<uint32_t>{kWmGetMinMaxInfo, kWmNcCreate, kWmCreate, kWmGetMinMaxInfo, kWmSize, kWmMove}));
  g_seen.clear();
  uint32_t child = Child(top, 7);
  ASSERT_NE(child, 0u);
  EXPECT_EQ(NumbersFor(child), (std::vector<uint32_t>{kWmNcCreate, kWmCreate, kWmSize, kWmMove}));
  // Then the parent hears of it: WM_CREATE in the low word, the id in the high word.
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.back().window, top);
  EXPECT_EQ(g_seen.back().number, kWmParentNotify);
  // For id 7 that is 0x70000 combined with kWmCreate.
  EXPECT_EQ(g_seen.back().wparam, (7u << 16) | kWmCreate);
  DestroyWindow(top);
}

TEST_F(WindowTreeTest, RefusedCreations) {
  // An unknown class and a parent handle that names no window both make creation return 0.
  EXPECT_EQ(CreateWindow(WindowSpec{"NOSUCHCLASS", "", 0, 0, 0, 0, 10, 10}), 0u);
  EXPECT_EQ(Child(0x7FFFFFF0u, 1), 0u);  // a parent that is no window
}

TEST_F(WindowTreeTest, DestroyTakesOwnedWindowsAndChildrenFirst) {
  uint32_t top = Top();
  uint32_t a = Child(top, 1);
  uint32_t b = Child(top, 2);
  uint32_t grandchild = Child(a, 3);
  uint32_t owned = Top(kWsPopup | kWsCaption, top);
  g_seen.clear();
  // The window gets WM_DESTROY first; then its owned windows are destroyed entirely, then its
  // children depth first, each one's WM_NCDESTROY coming after its descendants'; WM_NCDESTROY of
  // the window itself comes last.
  DestroyWindow(top);
  std::vector<std::pair<uint32_t, uint32_t>> destroys;
  for (const Seen& s : g_seen)
    if (s.number == kWmDestroy || s.number == kWmNcDestroy) destroys.emplace_back(s.window, s.number);
  std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {top, kWmDestroy},        {owned, kWmDestroy},        {owned, kWmNcDestroy}, {a, kWmDestroy},
      {grandchild, kWmDestroy}, {grandchild, kWmNcDestroy}, {a, kWmNcDestroy},     {b, kWmDestroy},
      {b, kWmNcDestroy},        {top, kWmNcDestroy}};
  EXPECT_EQ(destroys, expected);
  // After destruction every handle in the tree is stale.
  for (uint32_t w : {top, a, b, grandchild, owned}) EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTreeTest, RelationsFollowTheTree) {
  uint32_t top = Top();
  uint32_t first = Child(top, 10);
  uint32_t second = Child(top, 20);  // created later: after the first in the z-order
  uint32_t inner = Child(first, 30);
  uint32_t popup = Top(kWsPopup, top);

  EXPECT_EQ(GetWindow(top, kGwChild), first);
  EXPECT_EQ(GetWindow(first, kGwHwndNext), second);
  EXPECT_EQ(GetWindow(second, kGwHwndPrev), first);
  EXPECT_EQ(GetWindow(second, kGwHwndNext), 0u);
  // kGwHwndFirst and kGwHwndLast give the two ends of the sibling list from any member of it.
  EXPECT_EQ(GetWindow(second, kGwHwndFirst), first);
  EXPECT_EQ(GetWindow(first, kGwHwndLast), second);
  EXPECT_EQ(GetWindow(popup, kGwOwner), top);
  EXPECT_EQ(GetParent(inner), first);
  EXPECT_EQ(GetParent(popup), top);  // a popup's parent is its owner
  EXPECT_EQ(GetParent(top), 0u);
  EXPECT_EQ(GetDlgItem(top, 10), first);
  EXPECT_EQ(GetDlgItem(top, 30), 0u);  // only direct children
  EXPECT_EQ(GetDlgCtrlID(inner), 30u);
  EXPECT_EQ(WindowClassName(inner), "TESTWINDOW");

  std::vector<uint32_t> all;
  // The walk goes depth first: first, then its child inner, then second. The popup is owned, not a
  // child, so it does not appear.
  EnumChildWindows(top, [&](uint32_t w) {
    all.push_back(w);
    return true;
  });
  EXPECT_EQ(all, (std::vector<uint32_t>{first, inner, second}));
  std::vector<uint32_t> until_first;
  EnumChildWindows(top, [&](uint32_t w) {
    until_first.push_back(w);
    // Returning false stops the whole walk, so inner, the child of first, is never visited.
    return w != first;
  });
  EXPECT_EQ(until_first, (std::vector<uint32_t>{first}));
  DestroyWindow(top);
}

TEST_F(WindowTreeTest, ClassesAreFoundWithoutRegardToCaseAndRegisteredOnce) {
  // A name differing only in case counts as already registered and is refused.
  EXPECT_FALSE(RegisterClass(WindowClass{"TestWindow", 0, nullptr}));
  const WindowClass* c = FindClass("testWINDOW");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->procedure, &Recording);  // the first registration stays
}

TEST_F(WindowTreeTest, DisabledWindowsLoseTheFocus) {
  uint32_t top = Top();
  uint32_t child = Child(top, 1);
  SetFocus(child);
  // EnableWindow returns whether the window was disabled before; disabling the window that has the
  // focus leaves no focus at all.
  EXPECT_FALSE(EnableWindow(child, false));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(GetFocus(), 0u);
  EXPECT_TRUE(EnableWindow(child, true));  // it was disabled
  DestroyWindow(top);
}

}  // namespace
}  // namespace morven::platform
