#pragma once
// The clipboard: a text (Windows-1252) and a picture. With a display it is the
// desktop's clipboard; headless runs keep one of their own for the process.
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/pictures/pixel_picture.h"

namespace morven::platform {

// Empties the clipboard.
void EmptyClipboard();
// Puts a text on the clipboard beside what is there (a picture stays).
void SetClipboardText(std::string_view cp1252);
// The clipboard's text, or nothing when it holds none.
std::optional<std::string> ClipboardText();
// Empties the clipboard and puts a picture on it.
void SetClipboardPicture(const PixelPicture& picture);
// The clipboard's picture, or nothing.
std::optional<PixelPicture> ClipboardPicture();

// The desktop's clipboard, installed by the toolkit when there is a display. Texts
// are UTF-8 here.
struct HostClipboard {
  void (*clear)();
  void (*set_text)(const std::string& utf8);
  std::optional<std::string> (*text)();
  void (*set_picture)(const PixelPicture& picture);
  std::optional<PixelPicture> (*picture)();
};
void SetHostClipboard(const HostClipboard* clipboard);
// The installed one; nullptr while the run keeps a clipboard of its own.
const HostClipboard* CurrentHostClipboard();

}  // namespace morven::platform
