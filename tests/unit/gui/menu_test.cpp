// Menu data on the real toolkit (offscreen): items found by identifier through the
// submenus or by position in one menu, state changes, removal, and the menu bar's row
// taken from a window's client area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/dialogs/menu.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace morven::platform {
namespace {

std::vector<std::string> Texts(uint32_t menu) {
  std::vector<std::string> out;
  for (const MenuItem& item : MenuItems(menu)) out.push_back((item.flags & kMfSeparator) != 0 ? "-" : item.text);
  return out;
}

// A bar with "File" (Open 10, separator, "Recent" (One 20, Two 21)) and "Help" 30.
struct Sample {
  uint32_t bar = CreateMenu();
  uint32_t file = CreatePopupMenu();
  uint32_t recent = CreatePopupMenu();
  Sample() {
    AppendMenu(recent, 0, 20, "One");
    AppendMenu(recent, 0, 21, "Two");
    AppendMenu(file, 0, 10, "&Open");
    AppendMenu(file, kMfSeparator, 0, "");
    AppendMenu(file, kMfPopup, recent, "Recent");
    AppendMenu(bar, kMfPopup, file, "&File");
    AppendMenu(bar, 0, 30, "Help");
  }
  ~Sample() { DestroyMenu(bar); }
};

TEST(MenuTest, ItemsAreFoundByIdentifierInSubmenusAndByPositionInTheMenuOnly) {
  Sample s;
  struct Case {
    uint32_t where, how;
    int32_t result;  // the checked state before, or -1 when not found
    uint32_t menu;   // where the item is
    size_t index;
  };
  const Case cases[] = {
      {21, kMfByCommand | kMfChecked, 0, s.recent, 1},  // two levels down
      {21, kMfByCommand, kMfChecked, s.recent, 1},      // unchecks, reports it was checked
      {10, kMfByCommand | kMfChecked, 0, s.file, 0},
      {1, kMfByPosition | kMfChecked, 0, s.bar, 1},  // position 1 of the bar: Help
      {2, kMfByPosition | kMfChecked, -1, 0, 0},     // no third item in the bar
      {99, kMfByCommand | kMfChecked, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(CheckMenuItem(s.bar, c.where, c.how), c.result);
    if (c.menu != 0) {
      EXPECT_EQ(MenuItems(c.menu)[c.index].flags & kMfChecked, c.how & kMfChecked);
    }
  }
  EXPECT_EQ(EnableMenuItem(s.bar, 20, kMfGrayed), 0);
  EXPECT_EQ(EnableMenuItem(s.bar, 20, kMfDisabled), static_cast<int32_t>(kMfGrayed));
  EXPECT_EQ(MenuItems(s.recent)[0].flags & (kMfGrayed | kMfDisabled), kMfDisabled);
  EXPECT_EQ(EnableMenuItem(s.bar, 20, 0), static_cast<int32_t>(kMfDisabled));
}

TEST(MenuTest, InsertAndRemoveChangeTheMenuThatHoldsTheItem) {
  Sample s;
  ASSERT_TRUE(InsertMenu(s.bar, 21, kMfByCommand, 22, "One and a half"));
  EXPECT_EQ(Texts(s.recent), (std::vector<std::string>{"One", "One and a half", "Two"}));
  ASSERT_TRUE(InsertMenu(s.bar, 0, kMfByPosition, 5, "First"));
  ASSERT_TRUE(InsertMenu(s.bar, 99, kMfByPosition, 6, "Last"));
  EXPECT_EQ(Texts(s.bar), (std::vector<std::string>{"First", "&File", "Help", "Last"}));
  EXPECT_FALSE(InsertMenu(s.bar, 99, kMfByCommand, 7, "nowhere"));

  ASSERT_TRUE(RemoveMenu(s.bar, 10, kMfByCommand));
  EXPECT_EQ(Texts(s.file), (std::vector<std::string>{"-", "Recent"}));
  EXPECT_FALSE(RemoveMenu(s.bar, 10, kMfByCommand));
  // Removing a submenu's item leaves the submenu alive; deleting it destroys it.
  ASSERT_TRUE(RemoveMenu(s.file, 1, kMfByPosition));
  EXPECT_TRUE(IsMenu(s.recent));
  ASSERT_TRUE(AppendMenu(s.file, kMfPopup, s.recent, "Again"));
  ASSERT_TRUE(DeleteMenu(s.bar, s.recent, kMfByCommand));
  EXPECT_FALSE(IsMenu(s.recent));
  EXPECT_FALSE(AppendMenu(s.file, kMfPopup, s.recent, "stale"));
}

TEST(MenuTest, DestroyingAMenuDestroysItsSubmenus) {
  uint32_t bar, file, recent;
  {
    Sample s;
    bar = s.bar, file = s.file, recent = s.recent;
    EXPECT_TRUE(IsMenu(recent));
  }
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_FALSE(IsMenu(recent));
}

TEST(MenuTest, TheRuntimesMenuLeerHasOneItem) {
  uint32_t leer = LoadMenu("leer");
  ASSERT_NE(leer, 0u);
  std::vector<MenuItem> items = MenuItems(leer);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "\xA9");
  EXPECT_EQ(items[0].id, kLeerMenuCommand);
  DestroyMenu(leer);
  EXPECT_EQ(LoadMenu("NICHTDA"), 0u);
  EXPECT_EQ(LoadMenu(123), 0u);
}

std::vector<int32_t> g_sizes;
int32_t SizeRecording(const Message& m) {
  if (m.number == kWmSize) g_sizes.push_back(m.lparam);
  return DefWindowProc(m);
}

TEST(MenuTest, AMenuBarTakesItsRowFromTheClientAreaAndGoesWithTheWindow) {
  RegisterClass(WindowClass{"MENUWINDOW", kCsOwnDc, SizeRecording});
  uint32_t window = CreateWindow(WindowSpec{"MENUWINDOW", "menu", kWsCaption, 0, 0, 0, 300, 200});
  ASSERT_NE(window, 0u);
  int32_t w0 = 0, h0 = 0, w1 = 0, h1 = 0;
  ClientSize(window, w0, h0);
  g_sizes.clear();
  Sample s;
  ASSERT_TRUE(SetMenu(window, s.bar));
  EXPECT_EQ(GetMenu(window), s.bar);
  ClientSize(window, w1, h1);
  EXPECT_EQ(w1, w0);
  EXPECT_EQ(h1, h0 - FrameOf(kWsCaption, true).menu);
  ASSERT_EQ(g_sizes.size(), 1u);
  EXPECT_EQ(g_sizes[0], PointParam(w1, h1));
  DestroyWindow(window);
  EXPECT_FALSE(IsMenu(s.bar));
  EXPECT_FALSE(IsMenu(s.recent));
}

}  // namespace
}  // namespace morven::platform
