#pragma once
// The items of a list or combo box and the rules of their messages: sorted insertion,
// the index results, case-insensitive search. One implementation for both classes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/user/message_queue.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {

// Each returns what the list message returns (kLbErr, which is CB_ERR too, on failure).
int32_t AddItem(WindowRecord& list, std::string_view text, bool sorted);
int32_t InsertItem(WindowRecord& list, int32_t index, std::string_view text);
int32_t DeleteItem(WindowRecord& list, int32_t index);
void ClearItems(WindowRecord& list);
int32_t SetSelection(WindowRecord& list, int32_t index);
int32_t ItemText(const WindowRecord& list, int32_t index, std::string* text);
// The first item after `start` (-1: from the beginning, wrapping round) that begins
// with the text (or equals it, with `exact`), case ignored.
int32_t FindItem(const WindowRecord& list, int32_t start, std::string_view text, bool exact);

// A list class's message numbers and notifications: list boxes and combo boxes answer
// the same messages under their own numbers.
struct ItemListClass {
  uint32_t add, insert, remove, reset;
  uint32_t set_selection, get_selection, get_text, get_text_length, count;
  uint32_t select_prefix, find_prefix, find_exact;
  uint32_t sorted_style;                       // the style bit that keeps the items sorted
  uint32_t notify_style;                       // the style bit a list needs to notify; 0: always
  uint32_t selection_changed, double_clicked;  // notification codes
};

extern const ItemListClass kListBoxClass;
extern const ItemListClass kComboBoxClass;

// Answers one of the class's list messages; false for any other message.
bool AnswerItemListMessage(const ItemListClass& list_class, WindowRecord& list, const Message& m, int32_t& result);

// A person chose item `index` (or double-clicked it): the selection moves and the
// parent hears of it as the class notifies.
void ChooseItem(const ItemListClass& list_class, WindowRecord& list, int32_t index, bool double_click);

// A key for a list that has the focus, as a person's keyboard moves its selection:
// the arrow keys, Home, End, Page Up and Page Down (WM_KEYDOWN), and a typed
// character choosing the next item that begins with it (WM_CHAR). False for any
// other message.
bool AnswerListKey(const ItemListClass& list_class, WindowRecord& list, const Message& m);

}  // namespace morven::platform
