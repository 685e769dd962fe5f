#pragma once
// Shared by the standard control classes: finding a control's record, telling its
// parent (notifications), and the text messages every window answers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/control_messages.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {

// The record of a window of that widget kind, or nullptr.
WindowRecord* FindControl(uint32_t handle, WidgetKind kind);

uint32_t ClassStyleBits(const WindowRecord& control);  // the low 16 bits of the style

// Posts WM_COMMAND with the control's id and the code to its parent. Notifications
// are posted, not sent, so they reach the program when it pumps, never from inside
// the host's event handling.
void Notify(const WindowRecord& control, uint32_t code);

// The text messages (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH) and the font messages
// (WM_SETFONT, WM_GETFONT); false for any other message.
bool AnswerCommonMessage(const Message& m, int32_t& result);
// WM_GETTEXT (into a buffer of wParam bytes) or WM_GETTEXTLENGTH of the text.
int32_t AnswerWindowText(std::string_view text, const Message& m);

// Sets a window's text as WM_SETTEXT does: the record and what the host shows.
void StoreWindowText(WindowRecord& window, std::string_view cp1252);

// The siblings of a control's group: from the nearest window with the group style at
// or before it (or the first) to the window before the next one with it.
std::vector<uint32_t> GroupOf(WindowRecord& control);

// Compares two texts of Windows-1252 without regard to letter case, as the list
// controls sort and search: negative, 0 or positive.
int CompareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace morven::platform
