/*
 * Creates the main window on first need and converts colour numbers between the program's form and
 * Windows colours. EnsureMainWindow registers the window class with the options then in force and
 * creates the window at full display size. It then moves the window to the stored placement and
 * sets up TargetContext on the window and MirrorContext on a display-sized BackingBitmap copied
 * from it, so drawing can go to both. The colour conversions follow TrueColorMode.
 * DestroyMainWindow is registered for the window-destroying phase of shutdown.
 */
#include "console/main_window.h"

#include "console/console_state.h"
#include "console/screen/text_screen.h"
#include "console/window_procedure.h"
#include "core/program/shutdown.h"
#include "platform/gdi/drawing.h"
#include "platform/user/dialogs/menu.h"
#include "platform/user/remote_windows.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace morven {

const std::array<uint32_t, 16> TextPalette = {
    0x000000, 0x880000, 0x008800, 0x880088, 0x000088, 0x888800, 0x008888, 0xCCCCCC,
    0x444444, 0xFF0000, 0x00FF00, 0xFF00FF, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
};

namespace {

// The frame style bit that the main window always gets on top of WindowStyleBits.
constexpr uint32_t kCreationStyle = 0x00002000;

// The window bytes the runtime's classes reserve (the dialog procedure needs them).
constexpr int32_t kWindowExtraBytes = 30;

// Spreads a 5-bit component over 0..255: 0 stays 0, 31 gives 255 and 16 gives 135, so every
// nonzero value gets its low three bits set.
uint32_t Widen(uint32_t component) { return component == 0 ? 0 : component * 8 + 7; }

// The main window's class, registered when the window is first made: the options in
// force then decide its background for the rest of the run.
void RegisterMainWindowClass() {
  platform::WindowClass window_class;
  window_class.name = "FENSTER";
  window_class.style = platform::kCsVRedraw | platform::kCsHRedraw | platform::kCsOwnDc | platform::kCsByteAlignWindow;
  window_class.procedure = MainWindowProcedure;
  window_class.background = MainWindow.no_background ? platform::StockObjectHandle(platform::StockObject::NullBrush)
                                                     : platform::StockObjectHandle(platform::StockObject::WhiteBrush);
  window_class.extra_bytes = kWindowExtraBytes;
  platform::RegisterClass(window_class);
}

}  // namespace

uint32_t ToSystemColor(int32_t value) {
  auto v = static_cast<uint32_t>(value);
  // In true colour mode the value passes through unchanged, including any bits above 24.
  if (TrueColorMode) return v;
  // Example: 32767 gives blue 31, green 1023 / 32 = 31 and red 31; each widens to 255, giving
  // 0xFFFFFF.
  uint32_t blue = (v / 1024) & 0xFF;
  uint32_t green = (v % 1024) / 32;
  uint32_t red = v % 32;
  // Values outside 0..32767 give components outside 0..31; they are kept to a byte.
  return (Widen(blue) & 0xFF) << 16 | (Widen(green) & 0xFF) << 8 | (Widen(red) & 0xFF);
}

int32_t FromSystemColor(uint32_t colour) {
  if (TrueColorMode) return static_cast<int32_t>(colour);
  uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  // Each byte loses its low three bits: 0xFFFFFF gives 31 * 1024 + 31 * 32 + 31 = 32767, and red
  // 135 gives 16, which converts back to 135.
  return static_cast<int32_t>((blue / 8) * 1024 + (green / 8) * 32 + red / 8);
}

bool MainWindowExists() { return MainWindow.created; }

void RegisterDialogWindowClass() {
  platform::WindowClass window_class;
  window_class.name = "DIALOG";
  window_class.style = platform::kCsClassDc;
  window_class.procedure = DialogWindowProcedure;
  window_class.background = platform::StockObjectHandle(platform::StockObject::WhiteBrush);
  window_class.extra_bytes = kWindowExtraBytes;
  platform::RegisterClass(window_class);
}

void EnsureMainWindow() {
  // Creation runs once; later calls return while created is set.
  if (MainWindow.created) return;
  // The display size is read before the class and window are made; the window starts at this size
  // and the BackingBitmap takes it too, so the kept picture covers any later placement that fits
  // the display.
  MainWindow.screen_width = platform::DisplayWidth();
  MainWindow.screen_height = platform::DisplayHeight();
  RegisterMainWindowClass();

  platform::WindowSpec spec;
  spec.class_name = "FENSTER";
  spec.title = MainWindow.title.Str();
  spec.style = MainWindow.style_bits | kCreationStyle;
  spec.x = 0;
  spec.y = 0;
  spec.width = MainWindow.screen_width;
  spec.height = MainWindow.screen_height;
  spec.menu = MainWindow.no_menu_bar ? 0 : platform::LoadMenu("LEER");
  spec.main = true;
  // dialog_procedure copies dialog_navigation before CreateWindow and is not updated afterwards,
  // so later option changes leave it as it was at creation.
  MainWindow.dialog_procedure = MainWindow.dialog_navigation;
  uint32_t window = platform::CreateWindow(spec);
  MainWindow.handle = window;
  // Other runtimes reach the main window over the link (the partner protocol).
  platform::OpenRemoteLink();

  const int32_t* p = MainWindow.placement;
  // After creation the window is moved and sized to the stored placement (640 by 480 at 0,0 unless
  // placed), keeping its Z order.
  platform::SetWindowPos(window, 0, p[0], p[1], p[2], p[3], platform::kSwpNoZOrder);
  platform::ShowWindow(window, platform::kSwShowDefault);

  TargetContext = platform::WindowContext(window);
  platform::SetStretchMode(TargetContext, platform::kColorOnColor);
  MirrorContext = platform::CreateMemoryContext();
  platform::SetStretchMode(MirrorContext, platform::kColorOnColor);
  BackingBitmap = platform::CreateBitmap(MainWindow.screen_width, MainWindow.screen_height);
  // BackingBitmap stays selected into MirrorContext, so drawing on MirrorContext lands in the
  // bitmap; the bitmap it replaced is kept in bitmap_replaced.
  MainWindow.bitmap_replaced = platform::SelectObject(MirrorContext, BackingBitmap);
  // Copies what the window shows into the bitmap, so both contexts start with the same picture.
  platform::BitBlt(MirrorContext, 0, 0, MainWindow.screen_width, MainWindow.screen_height, TargetContext, 0, 0);
  platform::SetArrowCursor(window);
}

void DestroyMainWindow() {
  if (!MainWindow.created) return;
  // Does nothing when created is clear, whether the window was never made or is already gone.
  platform::DestroyWindow(MainWindow.handle);
}

// Adds the window's destruction to the shutdown sequence in its DestroyWindows phase.
const ShutdownStep kMainWindowAtEnd{ShutdownPhase::DestroyWindows, "main window", DestroyMainWindow};

void RefreshMainWindowAfterBox() {
  if (!MainWindow.created) return;
  // Invalidating and then updating repaints the window at once, after a box has covered it.
  platform::InvalidateWindow(MainWindow.handle);
  platform::UpdateWindow(MainWindow.handle);
}

}  // namespace morven
