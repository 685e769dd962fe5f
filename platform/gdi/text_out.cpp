// Text in character cells: every character gets a cell of the font's size, so the
// text screen lines up whatever the host's glyphs look like; line-drawing characters
// are drawn as strokes so that neighbouring cells meet exactly.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/codepage.h"
#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pictures/box_glyphs.h"

namespace morven::platform {
namespace {

void DrawBoxGlyph(Painter& p, const BoxGlyph& box, int32_t x, int32_t y, const FontObject& font, uint32_t colour) {
  for (const BoxStroke& s : BoxStrokes(box, font.cell_width, font.cell_height)) {
    if (s.horizontal) p.FillRect(Rect{x + s.from, y + s.at, x + s.to + 1, y + s.at + 1}, colour);
    else p.FillRect(Rect{x + s.at, y + s.from, x + s.at + 1, y + s.to + 1}, colour);
  }
}

std::u32string Decode(const FontObject& font, std::string_view bytes) {
  std::u32string text;
  for (char b : bytes) {
    auto byte = static_cast<uint8_t>(b);
    text.push_back(font.oem ? OemFontCodePoint(byte) : Cp1252ToUnicode(byte));
  }
  return text;
}

// A font the program created: laid out by the face, scaled with the mapping.
void ProportionalTextOut(const DeviceContext& c, Device& device, const FontObject& font, int32_t x, int32_t y,
                         std::string_view bytes) {
  DrawSetup setup = SetupOf(c, device);
  FontSpec spec = font.spec;
  spec.pixel_size = std::max(1, static_cast<int32_t>(std::lround(spec.pixel_size * std::abs(setup.scale_y))));
  PointF at{x * setup.scale_x + setup.origin_x, y * setup.scale_y + setup.origin_y};
  device.Begin(setup)->DrawText(at, Decode(font, bytes), spec, font.escapement, c.text_colour,
                                Background{c.opaque, c.bk_colour});
}

FontObject* SelectedFont(const DeviceContext* c) {
  auto* font = c != nullptr ? FindObjectOf<FontObject>(c->font, HandleKind::Font) : nullptr;
  if (font == nullptr)
    font = FindObjectOf<FontObject>(StockObjectHandle(StockObject::SystemFixedFont), HandleKind::Font);
  return font;
}

}  // namespace

int32_t TextWidth(uint32_t context, std::string_view bytes) {
  FontObject* font = SelectedFont(FindContext(context));
  if (font->cells) return static_cast<int32_t>(bytes.size()) * font->cell_width;
  return CurrentDeviceDriver().text_width(font->spec, Decode(*font, bytes));
}

void TextOut(uint32_t context, int32_t x, int32_t y, std::string_view bytes) {
  DeviceContext* c = FindContext(context);
  if (c == nullptr || bytes.empty()) return;
  Device* device = DeviceOf(*c);
  auto* font = FindObjectOf<FontObject>(c->font, HandleKind::Font);
  if (device == nullptr || font == nullptr) return;
  if (!font->cells) {
    ProportionalTextOut(*c, *device, *font, x, y, bytes);
    return;
  }
  // No device comes near 2^31 pixels: a cell whose box would end past the 32-bit
  // coordinates lies outside every one, and neither it nor the cells after it are drawn.
  if (int64_t{y} + font->cell_height > INT32_MAX) return;
  std::unique_ptr<Painter> p = device->Begin(SetupOf(*c, *device));
  int32_t baseline = y + std::min(font->ascent, font->cell_height);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int64_t cell_left = int64_t{x} + static_cast<int64_t>(i) * font->cell_width;
    if (cell_left + font->cell_width > INT32_MAX) break;
    const auto cx = static_cast<int32_t>(cell_left);
    if (c->opaque) p->FillRect(Rect{cx, y, cx + font->cell_width, y + font->cell_height}, c->bk_colour);
    auto byte = static_cast<uint8_t>(bytes[i]);
    char32_t code = font->oem ? OemFontCodePoint(byte) : Cp1252ToUnicode(byte);
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) continue;  // controls draw as blanks
    if (const BoxGlyph* box = FindBoxGlyph(code)) {
      DrawBoxGlyph(*p, *box, cx, y, *font, c->text_colour);
      continue;
    }
    if (code == ' ' || code == 0xA0) continue;
    p->DrawChar(cx, baseline, code, font->spec, c->text_colour);
  }
}

}  // namespace morven::platform
