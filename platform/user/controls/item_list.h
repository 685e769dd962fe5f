#pragma once
// The items of a list or combo box and the rules of their messages: sorted insertion,
// the index results, case-insensitive search. One implementation for both classes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/user/window_record.h"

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

}  // namespace morven::platform
