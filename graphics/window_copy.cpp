// SCREENCOPY and WINCOPY: a picture of the main window (or a rectangle of it), or of
// any window with its frame, printed as a one-page job. The window extent of the page
// makes the window's width (or, for a tall window, its height) fill the printable
// area in the page's 2:3 proportion.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console_output.h"
#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "graphics/bitmap_source.h"
#include "graphics/print_job.h"
#include "platform/gdi/drawing.h"
#include "platform/user/input/pointer.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

// A work bitmap larger than any window could be is not made.
constexpr int64_t kMaxWorkPixels = int64_t{1} << 26;

// The copy being printed; the shutdown ends it if a warning's Cancel ends the run.
PrinterDevice g_copy;

void EndCopy() { ReleasePrinterDevice(g_copy); }

// The printer pointer shows over the main window until the command ends.
class PrinterPointer {
 public:
  PrinterPointer() {
    if (!MainWindowExists()) return;
    before_ = platform::WindowPointer(MainWindow.handle);
    platform::SetWindowPointer(MainWindow.handle, platform::Pointer::Printer);
  }
  ~PrinterPointer() {
    if (before_ && MainWindowExists()) platform::SetWindowPointer(MainWindow.handle, *before_);
  }
  PrinterPointer(const PrinterPointer&) = delete;
  PrinterPointer& operator=(const PrinterPointer&) = delete;

 private:
  std::optional<platform::Pointer> before_;
};

// Three halves, rounded toward zero: the page's height for a width.
int32_t PageHeightFor(int32_t width) { return static_cast<int32_t>(static_cast<int64_t>(width) * 3 / 2); }

// A work bitmap of exactly width x height holding the picture (white where it is
// smaller).
uint32_t WorkBitmap(const platform::PixelPicture& picture, int32_t width, int32_t height) {
  platform::PixelPicture work;
  work.width = width;
  work.height = height;
  work.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFF);
  for (int32_t y = 0; y < std::min(height, picture.height); ++y)
    for (int32_t x = 0; x < std::min(width, picture.width); ++x)
      work.pixels[static_cast<size_t>(y) * width + x] = picture.At(x, y);
  return platform::CreateBitmapFromPixels(work);
}

// Copies the rectangle (x, y, width, height) of the work bitmap to the same place on
// the page; false when there is nothing to copy.
bool CopyToPage(uint32_t work, int32_t x, int32_t y, int32_t width, int32_t height) {
  std::optional<platform::Rect> size = platform::BitmapSize(work);
  if (!size || width <= 0 || height <= 0 || x >= size->right || y >= size->bottom) return false;
  BitmapSource source(work);
  platform::BitBlt(g_copy.context, x, y, width, height, source.Context(), x, y);
  return true;
}

// The cells from first to last, both included; 0 when last lies before first, however
// far (the difference of two corners can exceed 32 bits).
int32_t Extent(int32_t first, int32_t last) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{last} - first + 1, 0, INT32_MAX));
}

// Prints the picture's rectangle (x1, y1)-(x2, y2), both corners included, on a page
// whose window extent is extent_w x extent_h; `work_w` x `work_h` is the work bitmap.
void PrintCopy(std::string_view document, const platform::PixelPicture& picture, int32_t work_w, int32_t work_h,
               int32_t extent_w, int32_t extent_h, const platform::Rect& corners) {
  g_copy = MakePrinterDevice(document, extent_w, extent_h);
  bool copied = false;
  if (picture.width > 0 && work_w > 0 && work_h > 0 && static_cast<int64_t>(work_w) * work_h <= kMaxWorkPixels) {
    uint32_t work = WorkBitmap(picture, work_w, work_h);
    copied = CopyToPage(work, corners.left, corners.top, Extent(corners.left, corners.right),
                        Extent(corners.top, corners.bottom));
    platform::DeleteObject(work);
  }
  if (!copied) RunWarning(236, "");
  EndCopy();
}

}  // namespace

void ScreenCopyCommand() {
  LineHandled = true;
  if (PrintJobOpen()) RunError(221, "SCREENCOPY");
  PrinterPointer pointer;
  platform::Rect corners{0, 0, 0, 0};
  if (MainWindowExists()) platform::ClientSize(MainWindow.handle, corners.right, corners.bottom);
  if (!TrimBlanks(RestOfLine).empty()) {
    int32_t c[4];
    ReadCorners(' ', c);
    corners = platform::Rect{c[0], c[1], c[2], c[3]};
  }
  const int32_t width = MainWindow.placement[2], height = MainWindow.placement[3];
  // Only the configured window's size, and one page; a corner near the end of 32 bits
  // must not wrap round when the size is added to it.
  const auto last = [](int32_t first, int64_t count) {
    return static_cast<int32_t>(std::clamp<int64_t>(first + count - 1, INT32_MIN, INT32_MAX));
  };
  corners.right = std::min(corners.right, last(corners.left, width));
  corners.bottom = std::min({corners.bottom, last(corners.top, height), last(corners.top, PageHeightFor(width))});
  platform::PixelPicture picture =
      MainWindowExists() ? platform::ClientPicture(MainWindow.handle) : platform::PixelPicture{};
  PrintCopy("ScreenCopy", picture, width, height, width, PageHeightFor(width), corners);
}

void WindowCopyCommand() {
  LineHandled = true;
  if (PrintJobOpen()) RunError(221, "WINCOPY");
  PrinterPointer pointer;
  ReadArgument(' ', kKindAny);
  auto window = static_cast<uint32_t>(IntValue);
  if (!platform::IsWindow(window)) RunError(242, "");
  platform::Rect outer = platform::WindowRect(window);
  int32_t w = outer.Width(), h = outer.Height();
  int32_t extent_w = w, extent_h = PageHeightFor(w);
  // A window taller than the page's proportion: its height fills the page instead.
  if (extent_h < h) {
    extent_w = static_cast<int32_t>(static_cast<int64_t>(h) * 2 / 3);
    extent_h = h;
  }
  PrintCopy("WindowCopy", platform::WholeWindowPicture(window), w, h, extent_w, extent_h,
            platform::Rect{0, 0, w - 1, h - 1});
}

const ShutdownStep kWindowCopyAtEnd{ShutdownPhase::EndPrintJob, "window copy", EndCopy};

}  // namespace morven
