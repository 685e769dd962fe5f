#include "platform/user/controls/item_list.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/control_common.h"
#include "platform/user/input/keys.h"

namespace morven::platform {
namespace {

int32_t Count(const WindowRecord& list) { return static_cast<int32_t>(list.control.items.size()); }

// The letters of Windows-1252 from 0xC0 on as the letters they sort with: accented
// letters sort with their base letter, as the system's sorting of words does.
constexpr char kBaseLetters[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO/OUUUUYTY";

// The text as its letters sort: upper case, accents taken off, "ß" as "SS", "Æ" as
// "AE", "Œ" as "OE"; hyphens and apostrophes do not count.
std::string SortKey(std::string_view text) {
  std::string key;
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    if (c == '-' || c == '\'') continue;
    if (b == 0xDF) key += "SS";
    else if (b == 0xC6 || b == 0xE6) key += "AE";
    else if (b == 0x8C || b == 0x9C) key += "OE";
    else if (b >= 0xC0) key += kBaseLetters[b - 0xC0];
    else key += Cp1252Upper(c);
  }
  return key;
}

// The order of sorted lists: by the words' letters first; texts that differ only in
// accents, case or punctuation then by their bytes without regard to case.
int SortOrder(std::string_view a, std::string_view b) {
  int primary = SortKey(a).compare(SortKey(b));
  if (primary != 0) return primary;
  return CompareIgnoringCase(a, b);
}

}  // namespace

int32_t AddItem(WindowRecord& list, std::string_view text, bool sorted) {
  int32_t index = Count(list);
  if (sorted) {
    index = 0;
    while (index < Count(list) && SortOrder(list.control.items[static_cast<size_t>(index)], text) <= 0) ++index;
  }
  return InsertItem(list, index, text);
}

int32_t InsertItem(WindowRecord& list, int32_t index, std::string_view text) {
  if (index == -1) index = Count(list);
  if (index < 0 || index > Count(list)) return kLbErr;
  list.control.items.insert(list.control.items.begin() + index, std::string(text));
  if (list.control.selection >= index) ++list.control.selection;
  list.view->InsertItem(index, text);
  list.view->SelectItem(list.control.selection);
  return index;
}

int32_t DeleteItem(WindowRecord& list, int32_t index) {
  if (index < 0 || index >= Count(list)) return kLbErr;
  list.control.items.erase(list.control.items.begin() + index);
  if (list.control.selection == index) list.control.selection = -1;
  else if (list.control.selection > index) --list.control.selection;
  list.view->RemoveItem(index);
  list.view->SelectItem(list.control.selection);
  return Count(list);
}

void ClearItems(WindowRecord& list) {
  list.control.items.clear();
  list.control.selection = -1;
  list.view->ClearItems();
}

int32_t SetSelection(WindowRecord& list, int32_t index) {
  if (index < -1 || index >= Count(list)) return kLbErr;
  list.control.selection = index;
  list.view->SelectItem(index);
  return index;  // -1 (no selection) reads as the error value, as it does on Windows
}

int32_t ItemText(const WindowRecord& list, int32_t index, std::string* text) {
  if (index < 0 || index >= Count(list)) return kLbErr;
  const std::string& item = list.control.items[static_cast<size_t>(index)];
  if (text != nullptr) *text = item;
  return static_cast<int32_t>(item.size());
}

int32_t FindItem(const WindowRecord& list, int32_t start, std::string_view text, bool exact) {
  int32_t n = Count(list);
  if (n == 0) return kLbErr;
  if (start < -1 || start >= n) start = -1;
  for (int32_t step = 1; step <= n; ++step) {
    int32_t i = (start + step) % n;
    std::string_view item = list.control.items[static_cast<size_t>(i)];
    std::string_view compared = exact ? item : item.substr(0, text.size());
    if ((!exact || item.size() == text.size()) && CompareIgnoringCase(compared, text) == 0) return i;
  }
  return kLbErr;
}

bool AnswerItemListMessage(const ItemListClass& c, WindowRecord& list, const Message& m, int32_t& result) {
  auto index = static_cast<int32_t>(m.wparam);
  std::string_view text = m.text != nullptr ? std::string_view(*m.text) : std::string_view();
  if (m.number == c.add) {
    result = m.text != nullptr ? AddItem(list, text, (list.style & c.sorted_style) != 0) : kLbErr;
  } else if (m.number == c.insert) {
    result = m.text != nullptr ? InsertItem(list, index, text) : kLbErr;
  } else if (m.number == c.remove) {
    result = DeleteItem(list, index);
  } else if (m.number == c.reset) {
    ClearItems(list);
    result = 0;
  } else if (m.number == c.set_selection) {
    result = SetSelection(list, index);
  } else if (m.number == c.get_selection) {
    result = list.control.selection;
  } else if (m.number == c.get_text || m.number == c.get_text_length) {
    result = ItemText(list, index, m.number == c.get_text ? m.text : nullptr);
  } else if (m.number == c.count) {
    result = Count(list);
  } else if (m.number == c.select_prefix) {
    result = FindItem(list, index, text, false);
    if (result != kLbErr) SetSelection(list, result);
  } else if (m.number == c.find_prefix || m.number == c.find_exact) {
    result = FindItem(list, index, text, m.number == c.find_exact);
  } else {
    return false;
  }
  return true;
}

void ChooseItem(const ItemListClass& c, WindowRecord& list, int32_t index, bool double_click) {
  if (index < 0 || index >= Count(list)) return;
  bool changed = list.control.selection != index;
  SetSelection(list, index);
  if (c.notify_style != 0 && (list.style & c.notify_style) == 0) return;
  if (changed) Notify(list, c.selection_changed);
  if (double_click) Notify(list, c.double_clicked);
}

namespace {

// The rows a page key moves by: one less than the list shows, at least one.
int32_t PageRows(const WindowRecord& list) {
  int32_t row = list.view->ItemHeight();
  return row > 0 ? std::max(list.rect.Height() / row - 1, 1) : 1;
}

// Where a movement key takes the selection, or -1 for a key that moves nothing. The
// keys move from the selected item, or from the first while none is selected (where
// the list's caret stands), so Down in a list without a selection selects the second.
int32_t MovedSelection(const WindowRecord& list, uint32_t vk) {
  int32_t last = Count(list) - 1, at = std::max(list.control.selection, 0);
  if (last < 0) return -1;
  switch (vk) {
    case kVkUp: return std::max(at - 1, 0);
    case kVkDown: return std::min(at + 1, last);
    case kVkHome: return 0;
    case kVkEnd: return last;
    case kVkPrior: return std::max(at - PageRows(list), 0);
    case kVkNext: return std::min(at + PageRows(list), last);
    default: return -1;
  }
}

}  // namespace

bool AnswerListKey(const ItemListClass& c, WindowRecord& list, const Message& m) {
  if (m.number == kWmKeyDown) {
    if (int32_t to = MovedSelection(list, m.wparam); to >= 0) ChooseItem(c, list, to, false);
    return true;
  }
  if (m.number == kWmChar) {
    if (m.wparam >= 0x20 && m.wparam < 0x100) {
      char typed = static_cast<char>(m.wparam);
      if (int32_t to = FindItem(list, list.control.selection, std::string_view(&typed, 1), false); to >= 0)
        ChooseItem(c, list, to, false);
    }
    return true;
  }
  return false;
}

}  // namespace morven::platform
