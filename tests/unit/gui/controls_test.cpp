// The standard controls as a program sees them: the results of their messages, the
// notifications their parent gets, and keyboard navigation between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/drawing.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/mnemonic.h"
#include "platform/user/dialogs/dialog_manager.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {
namespace {

std::vector<Message> g_parent_heard;

int32_t RecordingParent(const Message& m) {
  if (m.number == kWmCommand || m.number == kWmHScroll || m.number == kWmVScroll) g_parent_heard.push_back(m);
  return DefWindowProc(m);
}

class ControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterClass(WindowClass{"CTLPARENT", kCsOwnDc, RecordingParent}); }
  void SetUp() override {
    parent_ = CreateWindow(WindowSpec{"CTLPARENT", "form", kWsPopup, 0, 0, 0, 400, 300});
    ShowWindow(parent_, kSwShowNormal);
    Deliver();
    g_parent_heard.clear();
  }
  void TearDown() override { DestroyWindow(parent_); }

  uint32_t Make(const char* cls, uint32_t style, uint32_t id, const char* text = "") {
    WindowSpec spec{cls, text, kWsChild | kWsVisible | style, 0, 10, 10, 100, 60};
    spec.parent = parent_;
    spec.id = id;
    return CreateWindow(spec);
  }
  // Lets every posted message reach its window.
  static void Deliver() {
    Message m;
    while (PeekMessage(m, true)) DispatchMessage(m);
  }
  static std::string Text(uint32_t window, uint32_t number, uint32_t wparam) {
    std::string text;
    SendTextMessage(window, number, wparam, text);
    return text;
  }
  static int32_t SendText(uint32_t window, uint32_t number, uint32_t wparam, std::string text) {
    return SendTextMessage(window, number, wparam, text);
  }

  uint32_t parent_ = 0;
};

TEST_F(ControlsTest, ButtonsKeepTheirCheckAndTellTheParent) {
  uint32_t box = Make("BUTTON", kBsAutoCheckBox | kWsTabStop, 1000, "&Rabatt");
  uint32_t push = Make("BUTTON", kBsPushButton, 1001, "OK");
  EXPECT_EQ(SendMessage(box, kBmSetCheck, 5, 0), 0);
  EXPECT_EQ(SendMessage(box, kBmGetCheck, 0, 0), 1);  // any nonzero flag checks
  SendMessage(box, kBmClick, 0, 0);
  EXPECT_EQ(SendMessage(box, kBmGetCheck, 0, 0), 0);
  SendMessage(push, kBmSetCheck, 1, 0);
  EXPECT_EQ(SendMessage(push, kBmGetCheck, 0, 0), 0);  // a push button has no check
  SendMessage(push, kBmClick, 0, 0);
  Deliver();
  ASSERT_EQ(g_parent_heard.size(), 2u);
  EXPECT_EQ(g_parent_heard[0].wparam, CommandParam(1000, kBnClicked));
  EXPECT_EQ(g_parent_heard[0].lparam, static_cast<int32_t>(box));
  EXPECT_EQ(g_parent_heard[1].wparam, CommandParam(1001, kBnClicked));
  EXPECT_EQ(Text(box, kWmGetText, 256), "&Rabatt");
  EXPECT_EQ(Text(box, kWmGetText, 3), "&R");  // the buffer's size counts the end
}

TEST_F(ControlsTest, AutomaticRadioButtonsCheckOneOfTheirGroup) {
  uint32_t a = Make("BUTTON", kBsAutoRadioButton, 1);
  uint32_t b = Make("BUTTON", kBsAutoRadioButton, 2);
  Make("BUTTON", kBsGroupBox | kWsGroup, 3);  // a new group starts here
  uint32_t c = Make("BUTTON", kBsAutoRadioButton, 4);
  SendMessage(a, kBmClick, 0, 0);
  SendMessage(c, kBmClick, 0, 0);
  SendMessage(b, kBmClick, 0, 0);
  EXPECT_EQ(SendMessage(a, kBmGetCheck, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, kBmGetCheck, 0, 0), 1);
  EXPECT_EQ(SendMessage(c, kBmGetCheck, 0, 0), 1);
}

TEST_F(ControlsTest, ListBoxIndexesFollowWindowsRules) {
  uint32_t sorted = Make("LISTBOX", kLbsSort | kLbsNotify, 1);
  struct Step {
    const char* text;
    int32_t index;
  };
  // Accented letters sort with their base letter, case and hyphens count last.
  for (Step s : {Step{"Meier", 0}, Step{"albers", 0}, Step{"Zander", 2}, Step{"MEIER", 2}, Step{"\xC4rger", 1},
                 Step{"Stra\xDF"
                      "e",
                      4},
                 Step{"Strasse", 4}, Step{"A-B", 0}})
    EXPECT_EQ(SendText(sorted, kLbAddString, 0, s.text), s.index) << s.text;
  EXPECT_EQ(SendMessage(sorted, kLbGetCount, 0, 0), 8);
  EXPECT_EQ(SendText(sorted, kLbSelectString, static_cast<uint32_t>(-1), "mei"), 3);
  EXPECT_EQ(SendMessage(sorted, kLbGetCurSel, 0, 0), 3);
  EXPECT_EQ(SendText(sorted, kLbSelectString, 5, "mei"), 3);  // the search wraps round
  EXPECT_EQ(SendText(sorted, kLbFindStringExact, static_cast<uint32_t>(-1), "meier"), 3);
  EXPECT_EQ(Text(sorted, kLbGetText, 1), "albers");
  EXPECT_EQ(SendText(sorted, kLbFindString, static_cast<uint32_t>(-1), "x"), kLbErr);

  uint32_t plain = Make("LISTBOX", kLbsNotify, 2);
  EXPECT_EQ(SendText(plain, kLbInsertString, static_cast<uint32_t>(-1), "b"), 0);
  EXPECT_EQ(SendText(plain, kLbInsertString, 0, "a"), 0);
  EXPECT_EQ(SendText(plain, kLbInsertString, 5, "x"), kLbErr);  // past the end
  SendMessage(plain, kLbSetCurSel, 1, 0);
  EXPECT_EQ(SendMessage(plain, kLbDeleteString, 0, 0), 1);  // items left
  EXPECT_EQ(SendMessage(plain, kLbGetCurSel, 0, 0), 0);     // the selection moved up with its item
  EXPECT_EQ(SendMessage(plain, kLbDeleteString, 7, 0), kLbErr);
  EXPECT_EQ(Text(plain, kLbGetText, 0), "b");
  EXPECT_EQ(SendMessage(plain, kLbGetText, 3, 0), kLbErr);
  EXPECT_EQ(SendMessage(plain, kLbSetCurSel, 9, 0), kLbErr);

  SelectListItem(plain, 0, true);  // a person's double click on the item already selected
  Deliver();
  ASSERT_EQ(g_parent_heard.size(), 1u);
  EXPECT_EQ(g_parent_heard[0].wparam, CommandParam(2, kLbnDblClk));
}

TEST_F(ControlsTest, EditFieldsTakeTypingAndReportChanges) {
  uint32_t line = Make("EDIT", kEsAutoHScroll, 1);
  for (char c : std::string("ab\bc")) SendMessage(line, kWmChar, static_cast<uint8_t>(c), 0);
  EXPECT_EQ(Text(line, kWmGetText, 256), "ac");
  SendMessage(line, kWmChar, '\r', 0);  // Enter makes no line in a single-line field
  EXPECT_EQ(SendMessage(line, kEmGetLineCount, 0, 0), 1);
  SendMessage(line, kEmLimitText, 3, 0);
  SendMessage(line, kWmChar, 'd', 0);
  SendMessage(line, kWmChar, 'e', 0);  // over the limit: refused
  EXPECT_EQ(Text(line, kWmGetText, 256), "acd");
  Deliver();
  EXPECT_EQ(g_parent_heard.size(), 2u * 5);  // EN_UPDATE and EN_CHANGE per change
  EXPECT_EQ(g_parent_heard.back().wparam, CommandParam(1, kEnChange));

  uint32_t memo = Make("EDIT", kEsMultiLine | kEsWantReturn, 2);
  for (char c : std::string("eins\rzwei\r")) SendMessage(memo, kWmChar, static_cast<uint8_t>(c), 0);
  EXPECT_EQ(Text(memo, kWmGetText, 256), "eins\r\nzwei\r\n");
  EXPECT_EQ(SendMessage(memo, kEmGetLineCount, 0, 0), 3);
  EXPECT_EQ(Text(memo, kEmGetLine, 1), "zwei");
  EXPECT_EQ(SendMessage(memo, kEmGetLine, 9, 0), 0);
}

TEST_F(ControlsTest, ScrollBarsKeepTheirPositionInRangeAndReportActions) {
  uint32_t bar = Make("SCROLLBAR", kSbsVert, 5);
  EXPECT_EQ(SendMessage(bar, kSbmSetPos, 150, 1), 0);  // the previous position
  EXPECT_EQ(SendMessage(bar, kSbmGetPos, 0, 0), 100);  // kept in the default range
  SendMessage(bar, kSbmSetRange, 10, 20);
  EXPECT_EQ(SendMessage(bar, kSbmGetPos, 0, 0), 20);
  ScrollBarAction(bar, kSbThumbTrack, 17);
  ScrollBarAction(bar, kSbLineDown, 99);  // only the thumb codes carry a position
  Deliver();
  ASSERT_EQ(g_parent_heard.size(), 2u);
  EXPECT_EQ(g_parent_heard[0].number, kWmVScroll);
  EXPECT_EQ(g_parent_heard[0].wparam, (17u << 16) | kSbThumbTrack);
  EXPECT_EQ(g_parent_heard[0].lparam, static_cast<int32_t>(bar));
  EXPECT_EQ(g_parent_heard[1].wparam, kSbLineDown);
  EXPECT_EQ(SendMessage(bar, kSbmGetPos, 0, 0), 20);  // the bar does not move itself
}

TEST_F(ControlsTest, DialogKeysMoveTheFocusAndPressButtons) {
  uint32_t name = Make("EDIT", kWsTabStop, 1000);
  Make("STATIC", 0, 1001);  // no tab stop: passed over
  uint32_t ok = Make("BUTTON", kBsDefPushButton | kWsTabStop, 1002, "OK");
  uint32_t box = Make("BUTTON", kBsAutoCheckBox | kWsTabStop, 1003);
  auto key = [&](uint8_t vk) { return IsDialogMessage(parent_, Message{GetFocus(), kWmKeyDown, vk, 1}); };
  SetFocus(name);
  ASSERT_TRUE(key(kVkTab));
  EXPECT_EQ(GetFocus(), ok);
  key(kVkTab);
  EXPECT_EQ(GetFocus(), box);
  key(kVkTab);
  EXPECT_EQ(GetFocus(), name);  // round again
  NoteKeyDown(kVkShift);
  key(kVkTab);
  NoteKeyUp(kVkShift);
  EXPECT_EQ(GetFocus(), box);

  g_parent_heard.clear();
  SetFocus(name);
  key(kVkReturn);  // the default button
  key(kVkEscape);  // no cancel button: id 2 without a control
  ASSERT_EQ(g_parent_heard.size(), 2u);
  EXPECT_EQ(g_parent_heard[0].wparam, CommandParam(1002, kBnClicked));
  EXPECT_EQ(g_parent_heard[0].lparam, static_cast<int32_t>(ok));
  EXPECT_EQ(g_parent_heard[1].wparam, kIdCancelCommand);
  EXPECT_EQ(g_parent_heard[1].lparam, 0);
  EXPECT_FALSE(IsDialogMessage(parent_, Message{0x7777, kWmKeyDown, kVkTab, 1}));  // not the dialog's
}

TEST(Mnemonics, TheLetterAndTheTextAsDrawn) {
  struct Case {
    const char* text;
    uint8_t letter;
    const char* shown;
    int underlined;
  };
  const Case cases[] = {
      {"&Name:", 'N', "Name:", 0},
      {"Na&me", 'M', "Name", 2},
      {"Fish && &Chips", 'C', "Fish & Chips", 7},
      {"A&&B", 0, "A&B", -1},
      {"kein", 0, "kein", -1},
      {"Ende&", 0, "Ende&", -1},
      {"&\xE4nderung", 0xC4, "\xE4nderung", 0},  // an umlaut's upper case, Windows-1252
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MnemonicOf(c.text), c.letter);
    int underlined = 99;
    EXPECT_EQ(WithoutPrefixes(c.text, underlined), c.shown);
    EXPECT_EQ(underlined, c.underlined);
  }
}

// A form as counter clerks use it: labels before the fields, Alt+letter (a system
// character) moves to the field after the label and selects its text; a button's
// letter presses it; the letter alone counts where the focus takes no characters.
TEST_F(ControlsTest, MnemonicsMoveToTheFieldAfterTheirLabelAndPressButtons) {
  Make("STATIC", 0, 1000, "&Name:");
  uint32_t name = Make("EDIT", kWsTabStop, 1001);
  Make("STATIC", 0, 1002, "&Ort:");
  uint32_t city = Make("EDIT", kWsTabStop, 1003, "Berlin");
  uint32_t regular = Make("BUTTON", kBsAutoCheckBox | kWsTabStop, 1004, "&Stammkunde");
  uint32_t save = Make("BUTTON", kBsPushButton | kWsTabStop, 1005, "S&peichern");
  Make("STATIC", kSsNoPrefix, 1006, "&Kein Kennbuchstabe");
  auto type = [&](uint32_t number, char c) {
    return IsDialogMessage(parent_, Message{GetFocus(), number, static_cast<uint8_t>(c), 1});
  };
  SetFocus(name);
  ASSERT_TRUE(type(kWmSysChar, 'o'));
  EXPECT_EQ(GetFocus(), city);
  EXPECT_EQ(SendMessage(city, kEmGetSel, 0, 0), 6 << 16);  // all of "Berlin" selected
  type(kWmSysChar, 'S');
  EXPECT_EQ(GetFocus(), regular);
  EXPECT_EQ(SendMessage(regular, kBmGetCheck, 0, 0), 1);
  Deliver();
  g_parent_heard.clear();
  type(kWmChar, 'p');  // the focus is on a check box: the letter alone counts
  Deliver();
  EXPECT_EQ(GetFocus(), save);
  ASSERT_EQ(g_parent_heard.size(), 1u);
  EXPECT_EQ(g_parent_heard[0].wparam, CommandParam(1005, kBnClicked));
  type(kWmSysChar, 'n');
  EXPECT_EQ(GetFocus(), name);
  type(kWmChar, 'o');  // a field takes its characters: typed, not followed
  EXPECT_EQ(GetFocus(), name);
  EXPECT_EQ(Text(name, kWmGetText, 256), "o");
  type(kWmSysChar, 'k');  // the no-prefix label has no letter: nothing moves
  EXPECT_EQ(GetFocus(), name);
  EXPECT_EQ(Text(name, kWmGetText, 256), "o");
}

// Caret keys that reach the field's own procedure (a person's key queued behind
// another, a script's key) move the caret as the widget would, in order with the
// characters around them.
TEST_F(ControlsTest, CaretKeysMoveTheCaretInTheFieldsOwnProcedure) {
  uint32_t code = Make("EDIT", kWsTabStop, 1000, "");
  SetFocus(code);
  auto press = [&](uint32_t vk) { SendMessage(code, kWmKeyDown, vk, 1); };
  auto type = [&](const char* text) {
    for (const char* c = text; *c != 0; ++c) SendMessage(code, kWmChar, static_cast<uint8_t>(*c), 1);
  };
  type("4711");
  press(kVkHome);
  type("A");
  press(kVkEnd);
  type("Z");
  press(kVkLeft);
  press(kVkLeft);
  press(kVkDelete);
  type("-");
  EXPECT_EQ(Text(code, kWmGetText, 256), "A471-Z");
  press(kVkRight);
  NoteKeyDown(kVkShift);
  press(kVkHome);  // Shift+Home selects back to the start
  NoteKeyUp(kVkShift);
  EXPECT_EQ(SendMessage(code, kEmGetSel, 0, 0), 6 << 16);
  press(kVkRight);  // a selection collapses to its end
  EXPECT_EQ(SendMessage(code, kEmGetSel, 0, 0), (6 << 16) | 6);
}

// The host tells of a person's focus change while it delivers the mouse press; what the
// same click does next (on release, or at once for a list) must reach the parent after
// the notification of the field that lost the focus, as on Windows.
TEST_F(ControlsTest, TheControlLosingTheFocusIsHeardBeforeTheClickedOne) {
  uint32_t name = Make("EDIT", kWsTabStop, 1000);
  uint32_t save = Make("BUTTON", kBsPushButton | kWsTabStop, 1001, "Speichern");
  uint32_t list = Make("LISTBOX", kLbsNotify | kWsTabStop, 1002);
  SendText(list, kLbAddString, 0, "Becker");
  SendText(list, kLbAddString, 0, "Meier");
  struct Case {
    uint32_t clicked;
    void (*act)(uint32_t);
    uint32_t code;
  };
  for (Case c : {Case{save, ClickButton, kBnClicked},
                 Case{list, [](uint32_t l) { SelectListItem(l, 1, false); }, kLbnSelChange}}) {
    SetFocus(name);
    Deliver();
    g_parent_heard.clear();
    NoteHostFocus(c.clicked);  // the press
    c.act(c.clicked);          // the click, before the runtime looked at its messages
    Deliver();
    ASSERT_EQ(g_parent_heard.size(), 2u) << c.code;
    EXPECT_EQ(g_parent_heard[0].wparam, CommandParam(1000, kEnKillFocus));
    EXPECT_EQ(g_parent_heard[1].wparam, CommandParam(GetDlgCtrlID(c.clicked), c.code));
    EXPECT_EQ(GetFocus(), c.clicked);
  }
}

// What a keyboard does to a focused list, combo box or button, headless as on a desktop.
TEST_F(ControlsTest, ListsComboBoxesAndButtonsAnswerTheKeyboard) {
  uint32_t list = Make("LISTBOX", kLbsNotify, 1);
  uint32_t combo = Make("COMBOBOX", kCbsDropDownList, 2);
  for (uint32_t box : {list, combo})
    for (const char* item : {"Becker", "Meier", "Schulz", "Sommer"})
      SendText(box, box == list ? kLbAddString : kCbAddString, 0, item);
  struct Step {
    uint32_t number, code;
    int32_t selection;
  };
  // Without a selection the caret stands on the first item: Down selects the second.
  const Step steps[] = {{kWmKeyDown, kVkDown, 1}, {kWmKeyDown, kVkDown, 2}, {kWmKeyDown, kVkEnd, 3},
                        {kWmKeyDown, kVkUp, 2},   {kWmKeyDown, kVkHome, 0}, {kWmChar, 's', 2},
                        {kWmChar, 'S', 3},        {kWmChar, 'x', 3},        {kWmKeyDown, kVkDown, 3}};
  for (uint32_t box : {list, combo}) {
    uint32_t get = box == list ? kLbGetCurSel : kCbGetCurSel;
    g_parent_heard.clear();
    for (const Step& s : steps) {
      SendMessage(box, s.number, s.code, 0);
      EXPECT_EQ(SendMessage(box, get, 0, 0), s.selection) << s.code;
    }
    Deliver();
    EXPECT_EQ(g_parent_heard.size(), 7u);  // one per move; none where nothing moved
  }
  uint32_t button = Make("BUTTON", kBsPushButton, 3, "Neu");
  g_parent_heard.clear();
  SendMessage(button, kWmKeyDown, kVkSpace, 0);
  SendMessage(button, kWmKeyUp, kVkSpace, 0);
  Deliver();
  ASSERT_EQ(g_parent_heard.size(), 1u);
  EXPECT_EQ(g_parent_heard[0].wparam, CommandParam(3, kBnClicked));
}

// A drop-down list is as tall as its field; the height given bounds its list. Its
// window text is the selection's.
TEST_F(ControlsTest, ADropDownComboBoxIsAsTallAsItsField) {
  WindowSpec spec{"COMBOBOX", "", kWsChild | kWsVisible | kCbsDropDownList, 0, 10, 10, 200, 120};
  spec.parent = parent_;
  uint32_t combo = CreateWindow(spec);
  int32_t closed = WindowRect(combo).Height();
  EXPECT_GT(closed, 10);
  EXPECT_LT(closed, 40);
  SetWindowPos(combo, 0, 0, 0, 150, 300, kSwpNoMove | kSwpNoZOrder);
  EXPECT_EQ(WindowRect(combo).Height(), closed);
  EXPECT_EQ(WindowRect(combo).Width(), 150);
  EXPECT_EQ(Text(combo, kWmGetText, 256), "");
  SendText(combo, kCbAddString, 0, "Times New Roman");
  SendMessage(combo, kCbSetCurSel, 0, 0);
  EXPECT_EQ(Text(combo, kWmGetText, 256), "Times New Roman");
  EXPECT_EQ(SendMessage(combo, kWmGetTextLength, 0, 0), 15);
  EXPECT_EQ(SendText(combo, kWmSetText, 0, "Arial"), kCbErr);
  EXPECT_EQ(Text(combo, kWmGetText, 6), "Times");
}

TEST_F(ControlsTest, TheWindowsPictureShowsItsControls) {
  uint32_t dc = WindowContext(parent_);
  uint32_t red = CreateSolidBrush(0x0000FF);
  SelectObject(dc, red);
  PatBlt(dc, 0, 0, 400, 300);
  SelectObject(dc, StockObjectHandle(StockObject::WhiteBrush));
  DeleteObject(red);
  WindowSpec spec{"BUTTON", "OK", kWsChild | kWsVisible, 0, 50, 40, 80, 30};
  spec.parent = parent_;
  CreateWindow(spec);
  std::unique_ptr<Device> picture = FindWindowRecord(parent_)->view->Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 400);
  EXPECT_EQ(picture->Pixel(300, 200), 0x0000FF);  // the surface
  EXPECT_NE(picture->Pixel(90, 55), 0x0000FF);    // the button over it
}

TEST_F(ControlsTest, ArrowKeysMoveWithinTheGroupAndCheckRadioButtons) {
  uint32_t a = Make("BUTTON", kBsAutoRadioButton | kWsTabStop, 1);
  uint32_t b = Make("BUTTON", kBsAutoRadioButton, 2);
  uint32_t other = Make("BUTTON", kBsAutoCheckBox | kWsGroup | kWsTabStop, 3);  // the next group
  SetFocus(a);
  IsDialogMessage(parent_, Message{a, kWmKeyDown, kVkDown, 1});
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SendMessage(b, kBmGetCheck, 0, 0), 1);
  IsDialogMessage(parent_, Message{b, kWmKeyDown, kVkDown, 1});
  EXPECT_EQ(GetFocus(), a);  // round within the group, not into the next one
  EXPECT_EQ(SendMessage(a, kBmGetCheck, 0, 0), 1);
  EXPECT_EQ(SendMessage(b, kBmGetCheck, 0, 0), 0);
  EXPECT_EQ(SendMessage(other, kBmGetCheck, 0, 0), 0);
}

TEST_F(ControlsTest, ClosingADialogCancelsInsteadOfDestroying) {
  uint32_t cancel = Make("BUTTON", kBsPushButton, kIdCancelCommand, "Abbruch");
  EXPECT_EQ(DefDlgProc(Message{parent_, kWmClose, 0, 0}), 0);
  EXPECT_TRUE(IsWindow(parent_));
  Deliver();
  ASSERT_EQ(g_parent_heard.size(), 1u);
  EXPECT_EQ(g_parent_heard[0].wparam, kIdCancelCommand);
  EXPECT_EQ(g_parent_heard[0].lparam, static_cast<int32_t>(cancel));
}

TEST_F(ControlsTest, ABorderIsNoPartOfTheClientArea) {
  WindowSpec spec{"EDIT", "", kWsChild | kWsBorder, 0, 0, 0, 100, 20};
  spec.parent = parent_;
  int32_t width = 0, height = 0;
  ClientSize(CreateWindow(spec), width, height);
  EXPECT_EQ(width, 98);
  EXPECT_EQ(height, 18);
}

TEST_F(ControlsTest, WindowHandlesAlsoWorkByTheirLowWord) {
  uint32_t edit = Make("EDIT", 0, 1, "x");
  EXPECT_TRUE(IsWindow(edit & 0xFFFFu));
  EXPECT_EQ(Text(edit & 0xFFFFu, kWmGetText, 10), "x");
  EXPECT_EQ(CreateWindow(WindowSpec{"EDIT", "", kWsChild, 0, 0, 0, 1, 1, edit}), 0u);  // no control inside a control
}

}  // namespace
}  // namespace morven::platform
