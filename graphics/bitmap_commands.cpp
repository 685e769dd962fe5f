// The bitmap commands: the memory bitmap, copies with raster modes and transparency,
// BMP files drawn and saved, bitmaps through the clipboard. Commands that stretch,
// and all transparent drawing, draw on TargetContext only and then copy the finished
// rectangle to MirrorContext, so the BackingBitmap stays a copy of the window.
#include <algorithm>
#include <string>

#include "console/console_output.h"
#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "graphics/bitmap_commands.h"
#include "graphics/bitmap_source.h"
#include "graphics/bmp_files.h"
#include "graphics/drawing_support.h"
#include "graphics/graphics_state.h"
#include "graphics/memory_bitmap.h"
#include "platform/gdi/drawing.h"
#include "platform/user/clipboard.h"
#include "platform/user/windows/window.h"

namespace morven {

namespace {

using platform::Rop;

constexpr int32_t kTransparent = -1;

Rop RopOf(int32_t mode) {
  switch (mode) {
    case 1: return Rop::SrcAnd;
    case 2: return Rop::SrcPaint;
    case 3: return Rop::SrcInvert;
    case 4: return Rop::DstInvert;
    default: return Rop::SrcCopy;
  }
}

void RefuseWhilePrinting(const char* keyword) {
  if (PrintJobOpen()) RunError(221, keyword);
}

struct Area {
  int32_t x, y, width, height;
};

// "x,y-w,h" followed by `last`.
Area ReadArea(char last) {
  int32_t c[4];
  ReadCorners(last, c);
  return Area{c[0], c[1], c[2], c[3]};
}

// The rectangle of the window a picture is taken of: no side longer than the display's.
// The window shows nothing beyond that, and Windows gives no screen picture larger than
// the screen; a size read from a wrong value (a handle, 2^31 - 1) would otherwise make a
// file or clipboard picture of hundreds of megabytes of white.
Area ShownArea(Area area) {
  area.width = std::min(area.width, platform::DisplayWidth());
  area.height = std::min(area.height, platform::DisplayHeight());
  return area;
}

// The window's rectangle is copied to the BackingBitmap as it now shows.
void KeepBackingInStep(int32_t x, int32_t y, int32_t width, int32_t height) {
  platform::BitBlt(MirrorContext, x, y, width, height, TargetContext, x, y);
}

// Draws a whole bitmap at (x, y): transparently (mode -1) or with the raster mode on
// both contexts.
void DrawBitmap(uint32_t bitmap, int32_t x, int32_t y, int32_t mode) {
  std::optional<platform::Rect> size = platform::BitmapSize(bitmap);
  if (!size) return;
  BitmapSource source(bitmap);
  int32_t w = size->Width(), h = size->Height();
  if (mode == kTransparent) {
    platform::TransparentBlt(TargetContext, x, y, w, h, source.Context(), 0, 0);
    KeepBackingInStep(x, y, w, h);
    return;
  }
  for (uint32_t c : {TargetContext, MirrorContext})
    platform::BitBltRop(c, x, y, w, h, source.Context(), 0, 0, RopOf(mode));
}

// Stretches a whole bitmap onto (x, y, w, h) of the window (mode -1 copies plainly).
void DrawBitmapStretched(uint32_t bitmap, const Area& to, int32_t mode) {
  std::optional<platform::Rect> size = platform::BitmapSize(bitmap);
  if (!size) return;
  BitmapSource source(bitmap);
  platform::StretchBlt(TargetContext, to.x, to.y, to.width, to.height, source.Context(), 0, 0, size->Width(),
                       size->Height(), mode == kTransparent ? Rop::SrcCopy : RopOf(mode));
  KeepBackingInStep(to.x, to.y, to.width, to.height);
}

// While printing, a BMP file goes straight onto the page at PrintPlacement, scaled
// like the shapes (-1: the picture's own size).
void PrintAtPlacement(uint32_t bitmap) {
  std::optional<platform::Rect> size = platform::BitmapSize(bitmap);
  if (!size) return;
  int32_t width = PrintPlacement.width == -1 ? size->Width() : PrintPlacement.width;
  int32_t height = PrintPlacement.height == -1 ? size->Height() : PrintPlacement.height;
  BitmapSource source(bitmap);
  platform::StretchBlt(TargetContext, PrintScaled(PrintPlacement.left), PrintScaled(PrintPlacement.top),
                       PrintScaled(width), PrintScaled(height), source.Context(), 0, 0, size->Width(), size->Height(),
                       Rop::SrcCopy);
}

void NoteLoaded(uint32_t bitmap) {
  if (std::optional<platform::Rect> size = platform::BitmapSize(bitmap)) {
    LastBitmapWidth = size->Width();
    LastBitmapHeight = size->Height();
  }
}

// Loads a BMP file for drawing: the warning when it cannot be loaded.
std::optional<uint32_t> LoadForDrawing(const std::string& name) {
  std::optional<LoadedBmp> loaded = LoadBmpFile(name);
  if (!loaded) {
    RunWarning(228, name);
    return std::nullopt;
  }
  LastBitmapColors = loaded->colours;
  NoteLoaded(loaded->bitmap);
  return loaded->bitmap;
}

// The largest memory bitmap made: beyond it the bitmap "cannot be created".
constexpr int64_t kMaxMemoryPixels = int64_t{1} << 26;

}  // namespace

void MemoryClearCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("MCLS");
  int32_t width = ReadIntegerForm(',');
  int32_t height = ReadIntegerForm(' ');
  DeleteMemoryBitmap();
  if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > kMaxMemoryPixels) {
    RunWarning(228, "Memory Bitmap");
    return;
  }
  SetMemoryBitmap(platform::CreateBitmap(width, height));
}

void MemoryLoadCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("MLOADBMP");
  std::string name = ReadStringForm(' ', kKindRawString);
  DeleteMemoryBitmap();
  std::optional<LoadedBmp> loaded = LoadBmpFile(name);
  if (!loaded) {
    RunWarning(228, name);
    return;
  }
  LastBitmapColors = loaded->colours;
  NoteLoaded(loaded->bitmap);
  SetMemoryBitmap(loaded->bitmap);
}

void CopyToMemoryCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("COPYBMPTOMEM");
  Area from = ReadArea('>');
  int32_t dx = ReadIntegerForm(','), dy = ReadIntegerForm(' ');
  platform::BitBlt(MemoryBitmapContext(), dx, dy, from.width, from.height, TargetContext, from.x, from.y);
}

void MemoryCopyCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("MCOPYBMP");
  Area from = ReadArea('>');
  int32_t dx = ReadIntegerForm(','), dy = ReadIntegerForm(';');
  int32_t mode = ReadIntegerForm(' ');
  uint32_t memory = MemoryBitmapContext();
  if (memory == 0) return;
  if (mode == kTransparent) {
    // The key pixel is the copied rectangle's own.
    platform::TransparentBlt(TargetContext, dx, dy, from.width, from.height, memory, from.x, from.y);
    KeepBackingInStep(dx, dy, from.width, from.height);
    return;
  }
  for (uint32_t c : {TargetContext, MirrorContext})
    platform::BitBltRop(c, dx, dy, from.width, from.height, memory, from.x, from.y, RopOf(mode));
}

void MemoryCopySizedCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("MCOPYSIZEDBMP");
  Area from = ReadArea('>');
  Area to = ReadArea(';');
  int32_t mode = ReadIntegerForm(' ');
  uint32_t memory = MemoryBitmapContext();
  if (memory == 0) return;
  platform::StretchBlt(TargetContext, to.x, to.y, to.width, to.height, memory, from.x, from.y, from.width, from.height,
                       mode == kTransparent ? Rop::SrcCopy : RopOf(mode));
  KeepBackingInStep(to.x, to.y, to.width, to.height);
}

void CopyInPictureCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("COPYDBMP");
  Area from = ReadArea('>');
  int32_t dx = ReadIntegerForm(','), dy = ReadIntegerForm(';');
  int32_t mode = ReadIntegerForm(' ');
  if (mode == kTransparent) {
    platform::TransparentBlt(TargetContext, dx, dy, from.width, from.height, MirrorContext, from.x, from.y);
    KeepBackingInStep(dx, dy, from.width, from.height);
    return;
  }
  for (uint32_t c : {TargetContext, MirrorContext})
    platform::BitBltRop(c, dx, dy, from.width, from.height, c, from.x, from.y, RopOf(mode));
}

void CopySizedInPictureCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("COPYSIZEDBMP");
  Area from = ReadArea('>');
  Area to = ReadArea(';');
  int32_t mode = ReadIntegerForm(' ');
  platform::StretchBlt(TargetContext, to.x, to.y, to.width, to.height, TargetContext, from.x, from.y, from.width,
                       from.height, RopOf(mode));
  KeepBackingInStep(to.x, to.y, to.width, to.height);
}

void DrawBmpFileCommand() {
  LineHandled = true;
  RequireWindow();
  std::string name = ReadStringForm(',', kKindRawString);
  int32_t x = ReadIntegerForm(','), y = ReadIntegerForm(';');
  int32_t mode = ReadIntegerForm(' ');
  PrintPlacement = PrintPlacementArea{x, y, -1, -1};
  std::optional<uint32_t> bitmap = LoadForDrawing(name);
  if (!bitmap) return;
  if (PrintJobOpen()) PrintAtPlacement(*bitmap);
  else DrawBitmap(*bitmap, x, y, mode);
  platform::DeleteObject(*bitmap);
}

void DrawBmpFileSizedCommand() {
  LineHandled = true;
  RequireWindow();
  std::string name = ReadStringForm(',', kKindRawString);
  Area to = ReadArea(';');
  int32_t mode = ReadIntegerForm(' ');
  PrintPlacement = PrintPlacementArea{to.x, to.y, to.width, to.height};
  std::optional<uint32_t> bitmap = LoadForDrawing(name);
  if (!bitmap) return;
  if (PrintJobOpen()) PrintAtPlacement(*bitmap);
  else DrawBitmapStretched(*bitmap, to, mode);
  platform::DeleteObject(*bitmap);
}

// Bitmap resources live in Windows modules, which cannot be loaded on this system:
// the resource is never found.
void DrawModuleBitmapCommand() {
  LineHandled = true;
  RefuseWhilePrinting("DRAWEXTBMP");
  ReadArgument(',', kKindAny);
  ReadArgument(',', kKindAny);
  std::string name = StringValue.Str();
  ReadIntegerForm(',');
  ReadIntegerForm(';');
  ReadIntegerForm(' ');
  RunWarning(228, name);
}

void DrawModuleBitmapSizedCommand() {
  LineHandled = true;
  RefuseWhilePrinting("DRAWSIZEDEXTBMP");
  ReadArgument(',', kKindAny);
  ReadArgument(',', kKindAny);
  std::string name = StringValue.Str();
  ReadArea(';');
  ReadIntegerForm(' ');
  RunWarning(228, name);
}

void SaveBmpCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("SAVEBMP");
  std::string name = ReadStringForm(',', kKindRawString);
  Area area = ShownArea(ReadArea(' '));
  LastBitmapWidth = area.width;
  LastBitmapHeight = area.height;
  // From the BackingBitmap, so parts of the window that are covered are saved right.
  platform::PixelPicture picture = platform::ReadPixels(MirrorContext, area.x, area.y, area.width, area.height);
  if (picture.width == 0 || !SaveBmpFile(name, picture)) RunWarning(229, name);
}

void SaveBmpToClipboardCommand() {
  LineHandled = true;
  RequireWindow();
  RefuseWhilePrinting("SAVEBMPTOCLIP");
  Area area = ShownArea(ReadArea(' '));
  LastBitmapWidth = area.width;
  LastBitmapHeight = area.height;
  platform::PixelPicture picture = platform::ReadPixels(TargetContext, area.x, area.y, area.width, area.height);
  if (picture.width > 0) platform::SetClipboardPicture(picture);
}

void ClipboardLoadBmpCommand() {
  LineHandled = true;
  RefuseWhilePrinting("CLIPLOADBMP");
  int32_t x = ReadIntegerForm(','), y = ReadIntegerForm(';');
  int32_t mode = ReadIntegerForm(' ');
  std::optional<platform::PixelPicture> picture = platform::ClipboardPicture();
  if (!picture || picture->width <= 0) return;
  uint32_t bitmap = platform::CreateBitmapFromPixels(*picture);
  NoteLoaded(bitmap);
  DrawBitmap(bitmap, x, y, mode);
  platform::DeleteObject(bitmap);
}

}  // namespace morven
