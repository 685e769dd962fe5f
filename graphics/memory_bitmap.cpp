/*
 * Owns at most one memory context with its bitmap. SetMemoryBitmap deletes the old pair before
 * making a new one, and DeleteMemoryBitmap selects the context's original bitmap back in before
 * deleting the context and the bitmap.
 */
#include "graphics/memory_bitmap.h"

#include "platform/gdi/drawing.h"

namespace morven {
namespace {

uint32_t g_context = 0;
uint32_t g_bitmap = 0;
uint32_t g_replaced = 0;  // the bitmap a new memory context holds

}  // namespace

uint32_t MemoryBitmapContext() { return g_context; }

void SetMemoryBitmap(uint32_t bitmap) {
  DeleteMemoryBitmap();
  if (bitmap == 0) return;
  g_context = platform::CreateMemoryContext();
  g_bitmap = bitmap;
  g_replaced = platform::SelectObject(g_context, bitmap);
}

void DeleteMemoryBitmap() {
  if (g_context == 0) return;
  platform::SelectObject(g_context, g_replaced);
  platform::DeleteContext(g_context);
  platform::DeleteObject(g_bitmap);
  g_context = g_bitmap = g_replaced = 0;
}

}  // namespace morven
