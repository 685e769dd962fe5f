#pragma once
// Shared by the files of the window manager (platform/user/): the z-order lists and
// the steps that several operations take.
#include <cstdint>
#include <vector>

#include "platform/user/windows/window_record.h"

namespace morven::platform {

// Top-level windows, topmost first.
const std::vector<uint32_t>& TopLevelWindows();
// The z-order list the window is in (its parent's children, or the top-level list).
std::vector<uint32_t>& ZOrderOf(WindowRecord& window);

// Whether the handle is the desktop window's (made on first request).
bool IsDesktopWindow(uint32_t handle);

// The size and move messages a new window gets after WM_CREATE.
void SendCreationSizeMessages(uint32_t window);
// The rectangle with the height the window's class lets it take of the one given.
Rect FittedRect(WindowRecord& w, Rect r);

// The frame changed (a menu bar came or went): the outer rectangle stays, the client
// area follows, with WM_SIZE when its size changed.
void NoteFrameChanged(uint32_t window);

// The focus and the activation leave a window that is destroyed, without messages.
void ForgetFocusOf(uint32_t window);
void ForgetActivationOf(uint32_t window);

}  // namespace morven::platform
