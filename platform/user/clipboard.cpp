/*
 * Sends each clipboard call to the installed HostClipboard when there is one, and to a
 * process-wide OwnClipboard otherwise. The program side always speaks Windows-1252: texts go out
 * to the host as UTF-8 and come back through ToProgramText.
 */
#include "platform/user/clipboard.h"

#include "platform/codepage.h"

namespace morven::platform {
namespace {

const HostClipboard* g_host = nullptr;

// The process' own clipboard, for runs without a display.
struct OwnClipboard {
  std::optional<std::string> text;  // Windows-1252
  std::optional<PixelPicture> picture;
};
OwnClipboard g_own;

// A text from the desktop as a program reads it: characters the code page lacks
// become "?".
std::string ToProgramText(const std::string& utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t code = DecodeUtf8(utf8, pos);
    // DecodeUtf8 returns 0xFFFFFFFF for a sequence it cannot decode. Such a sequence and any code
    // point Windows-1252 lacks, such as "日", each become one '?'.
    int byte = code == 0xFFFFFFFF ? -1 : UnicodeToCp1252(code);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

}  // namespace

void SetHostClipboard(const HostClipboard* clipboard) { g_host = clipboard; }

const HostClipboard* CurrentHostClipboard() { return g_host; }

void EmptyClipboard() {
  if (g_host != nullptr) g_host->clear();
  // The own store is reset even when a host is installed.
  g_own = OwnClipboard{};
}

void SetClipboardText(std::string_view cp1252) {
  if (g_host != nullptr) g_host->set_text(Cp1252ToUtf8(cp1252));
  else g_own.text = std::string(cp1252);
}

std::optional<std::string> ClipboardText() {
  if (g_host == nullptr) return g_own.text;
  std::optional<std::string> utf8 = g_host->text();
  if (!utf8) return std::nullopt;
  return ToProgramText(*utf8);
}

void SetClipboardPicture(const PixelPicture& picture) {
  if (g_host != nullptr) {
    g_host->clear();
    g_host->set_picture(picture);
    return;
  }
  // The reset drops any text first, so the picture stands alone, as clear followed by set_picture
  // leaves the host's clipboard.
  g_own = OwnClipboard{};
  g_own.picture = picture;
}

std::optional<PixelPicture> ClipboardPicture() {
  if (g_host != nullptr) return g_host->picture();
  return g_own.picture;
}

}  // namespace morven::platform
