/*
 * Reads MORVEN_SCREEN once, into a static size, on the first call; later changes to the
 * environment are ignored.
 */
#include "platform/automation/display.h"

#include <cstdio>
#include <cstdlib>

#include "platform/automation/run_end.h"
#include "platform/posix/host/diagnostics.h"

namespace morven::platform {
namespace {

struct ScreenSize {
  int32_t width = 1024, height = 768;
};

ScreenSize ReadScreenSetting() {
  ScreenSize size;
  const char* screen = std::getenv("MORVEN_SCREEN");
  if (screen == nullptr || *screen == '\0') return size;
  int w = 0, h = 0;
  char tail = 0;
  // Exactly two fields must parse: text after the height lands in tail and makes sscanf return 3,
  // so 800x600px fails while 800x600 passes.
  if (std::sscanf(screen, "%dx%d%c", &w, &h, &tail) != 2 || w < 8 || h < 15 || w > 16384 || h > 16384) {
    Diagnose("MORVEN_SCREEN must be WIDTHxHEIGHT, not %s", screen);
    EndProcess(3);
  }
  size.width = w;
  size.height = h;
  return size;
}

}  // namespace

void HeadlessScreenSize(int32_t& width, int32_t& height) {
  static const ScreenSize size = ReadScreenSetting();
  width = size.width;
  height = size.height;
}

}  // namespace morven::platform
