#include "platform/user/controls/item_list.h"

#include "platform/user/control_messages.h"
#include "platform/user/controls/control_common.h"

namespace morven::platform {
namespace {

int32_t Count(const WindowRecord& list) { return static_cast<int32_t>(list.control.items.size()); }

}  // namespace

int32_t AddItem(WindowRecord& list, std::string_view text, bool sorted) {
  int32_t index = Count(list);
  if (sorted) {
    index = 0;
    while (index < Count(list) && CompareIgnoringCase(list.control.items[static_cast<size_t>(index)], text) <= 0) ++index;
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

}  // namespace morven::platform
