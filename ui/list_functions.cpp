// Functions on list boxes and combo boxes: adding, inserting, deleting, counting,
// selecting and reading items, and filling a list from the StringList. The index
// results are the controls' own (-1 for an index that does not exist).
#include <string>

#include "core/errors/run_error.h"
#include "core/registration/builtin_functions.h"
#include "platform/user/control_messages.h"
#include "platform/user/message_queue.h"
#include "ui/control_arguments.h"
#include "ui/string_list.h"

namespace morven {
namespace {

using namespace platform;

int32_t SendText(uint32_t control, uint32_t message, uint32_t wparam, std::string_view text) {
  std::string passed(text);
  return SendTextMessage(control, message, wparam, passed);
}

// list, text; the new item's index (its sorted place in a sorted list).
void AddItem(uint32_t message) {
  uint32_t control = ReadHandle(',');
  const ShortString text = ReadTextForm(')', kKindString);
  IntegerResult(SendText(control, message, 0, text.View()));
}

// list, index; the number of items left.
void DeleteItem(uint32_t message) {
  uint32_t control = ReadHandle(',');
  auto index = static_cast<uint32_t>(ReadLongForm(')'));
  IntegerResult(SendMessage(control, message, index, 0));
}

// Every StringList item, in list order; the result is the last add's. An empty list
// adds nothing, and the result is what reading the argument left.
void FillFromStringList(uint32_t message) {
  uint32_t control = ReadHandle(')');
  int32_t result = LongValue;
  for (int32_t i = 0; i <= string_list::Last(); ++i)
    result = SendText(control, message, 0, string_list::Get(i)->View());
  IntegerResult(result);
}

}  // namespace

void ComboFillFunction() { FillFromStringList(kCbAddString); }  // 0x64

void ListFillFunction() { FillFromStringList(kLbAddString); }  // 0x65

void ComboAddFunction() { AddItem(kCbAddString); }  // 0x66

void ListDeleteFunction() { DeleteItem(kLbDeleteString); }  // 0x6A

void ComboDeleteFunction() { DeleteItem(kCbDeleteString); }  // 0x6B

// 0x6C: list; the number of items.
void ListCountFunction() { IntegerResult(SendMessage(ReadHandle(')'), kLbGetCount, 0, 0)); }

// 0x6D: list; the selected item's index, -1 for none.
void ListSelectionFunction() { IntegerResult(SendMessage(ReadHandle(')'), kLbGetCurSel, 0, 0)); }

// 0x6E: list, index; the item's text; empty when there is no such item or it is
// longer than a 256-byte buffer holds.
void ListTextFunction() {
  uint32_t control = ReadHandle(',');
  auto index = static_cast<uint32_t>(ReadLongForm(')'));
  int32_t length = SendMessage(control, kLbGetTextLen, index, 0);
  std::string text;
  if (length > static_cast<int32_t>(kControlTextLimit)) length = 0;
  else if (length > 0) length = SendTextMessage(control, kLbGetText, index, text);
  ControlTextResult(length, text);
}

// 0x6F: list, index, text; inserted before the index (-1: at the end); the index used.
void ListInsertFunction() {
  uint32_t control = ReadHandle(',');
  auto index = static_cast<uint32_t>(ReadLongForm(','));
  const ShortString text = ReadTextForm(')', kKindString);
  IntegerResult(SendText(control, kLbInsertString, index, text.View()));
}

// 0x70: list, start index, text; selects the first item after the start (-1: from
// the beginning) that begins with the text, case ignored; its index or -1.
void ListSelectFunction() {
  uint32_t control = ReadHandle(',');
  auto start = static_cast<uint32_t>(ReadLongForm(','));
  const ShortString text = ReadTextForm(')', kKindString);
  IntegerResult(SendText(control, kLbSelectString, start, text.View()));
}

void ListAddFunction() { AddItem(kLbAddString); }  // 0x71

// 0x9D: index; the StringList's item. An index above the last item ends the run; a
// negative one gives "" (no item has it, and the run need not end for it).
void StringListItemFunction() {
  int32_t index = ReadLongForm(')');
  if (index > string_list::Last()) RunError(206, "");
  const ShortString* item = string_list::Get(index);
  StringResult(item != nullptr ? item->View() : std::string_view());
}

}  // namespace morven
