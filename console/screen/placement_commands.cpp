/*
 * Carries out the commands that place, show, title and configure the main window and other
 * windows. Each reads its arguments through ReadArgument or ReadCorners and sets LineHandled.
 * Options, title and placement are stored in MainWindow, so when the window does not exist yet
 * they take effect at its creation. Placing the main window also resizes the text grid and creates
 * the window if needed.
 */
#include "console/screen/placement_commands.h"

#include "console/console_output.h"
#include "console/main_window.h"
#include "console/screen/text_screen.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/gdi/drawing.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

void Show(int32_t command) {
  EnsureMainWindow();
  platform::ShowWindow(MainWindow.handle, command);
  platform::UpdateWindow(MainWindow.handle);
}

}  // namespace

void PlaceMainWindowCommand() {
  LineHandled = true;
  int32_t r[4];
  ReadCorners(' ', r);
  const int32_t x = r[0], y = r[1], w = r[2], h = r[3];
  // Negative values only warn; they are still stored and applied.
  if (x < 0 || y < 0 || w < 0 || h < 0) RunWarning(223, "");
  // The grid follows the new size in 8 by 15 pixel cells: 640 by 480 gives 80 columns and 32 rows,
  // before clamping to capacity.
  GridColumns = w / 8;
  GridRows = h / 15;
  ClampGridToCapacity();
  MainWindow.placement[0] = x;
  MainWindow.placement[1] = y;
  MainWindow.placement[2] = w;
  MainWindow.placement[3] = h;
  if (!MainWindowExists()) {
    EnsureMainWindow();
    // A newly created window has both contexts filled with the white brush over the full display
    // size, so the BackingBitmap starts white like the window's background.
    if (!MainWindow.no_background) {
      for (uint32_t context : {TargetContext, MirrorContext}) {
        platform::SelectObject(context, platform::StockObjectHandle(platform::StockObject::WhiteBrush));
        platform::PatBlt(context, 0, 0, MainWindow.screen_width, MainWindow.screen_height);
      }
    }
  }
  platform::SetWindowPos(MainWindow.handle, 0, x, y, w, h, platform::kSwpNoZOrder);
  // Invalidating and then updating repaints the window at its new size at once.
  platform::InvalidateWindow(MainWindow.handle);
  platform::UpdateWindow(MainWindow.handle);
}

void PlaceWindowCommand() {
  LineHandled = true;
  ReadArgument('=', kKindAny);
  auto window = static_cast<uint32_t>(IntValue);
  int32_t z = 0;
  // A semicolon anywhere in the rest of the line selects the form with a Z-order argument after
  // the corners.
  bool with_z = RestOfLine.find(';') != std::string_view::npos;
  int32_t r[4];
  ReadCorners(with_z ? ';' : ' ', r);
  const int32_t x = r[0], y = r[1], w = r[2], h = r[3];
  if (with_z) {
    ReadArgument(' ', kKindAny);
    z = IntValue;
  }
  if (x < 0 || y < 0 || w < 0 || h < 0) RunWarning(223, "");
  // A Z value of 0 keeps the Z order; any other value is passed as the window to place this one
  // after.
  if (z == 0) platform::SetWindowPos(window, 0, x, y, w, h, platform::kSwpNoZOrder);
  else platform::SetWindowPos(window, z, x, y, w, h, 0);
}

void ShowMaximizedCommand() {
  LineHandled = true;
  Show(platform::kSwShowMaximized);
}

void ShowMinimizedCommand() {
  LineHandled = true;
  Show(platform::kSwShowMinimized);
}

void ShowNormalCommand() {
  LineHandled = true;
  Show(platform::kSwShowNormal);
}

void TitleCommand() {
  LineHandled = true;
  ReadArgument(' ', kKindString);
  MainWindow.title = StringValue;
  // Before the window exists the title is only stored; creation uses it.
  if (MainWindowExists()) platform::SetWindowText(MainWindow.handle, MainWindow.title.View());
}

void WindowOptionsCommand() {
  LineHandled = true;
  ReadArgument(' ', kKindAny);
  int32_t v = IntValue;
  // Bits 0x10 to 0x200 set the options, and the low four bits become style bits 16 to 19. For
  // example 0x23 gives no background and style 0x00030000, while the start value 0x000F0000
  // corresponds to 15.
  MainWindow.no_menu_bar = (v & 0x10) != 0;
  MainWindow.no_background = (v & 0x20) != 0;
  MainWindow.popup = (v & 0x40) != 0;
  MainWindow.sys_keys_as_commands = (v & 0x80) != 0;
  MainWindow.sys_menu_as_commands = (v & 0x100) != 0;
  MainWindow.dialog_navigation = (v & 0x200) != 0;
  MainWindow.style_bits = (static_cast<uint32_t>(v) & 15u) << 16 | (MainWindow.popup ? platform::kWsPopup : 0u);
}

void LogicalCoordinatesCommand() {
  LineHandled = true;
  if (PrintJobOpen()) RunError(221, "SCREEN");
  if (!MainWindowExists()) RunError(237, "");
  ReadArgument(',', kKindAny);
  int32_t w = IntValue;
  ReadArgument(' ', kKindAny);
  int32_t h = IntValue;
  int32_t client_w = 0, client_h = 0;
  platform::ClientSize(MainWindow.handle, client_w, client_h);
  // Both contexts get the same mapping, keeping drawing on the window and in the BackingBitmap in
  // step.
  for (uint32_t context : {TargetContext, MirrorContext})
    platform::SetAnisotropicMapping(context, w, h, client_w, client_h);
}

void PaintModeCommand() {
  LineHandled = true;
  ReadArgument(' ', kKindAny);
  int32_t mode = IntValue;
  // A mode outside 0 to 2 only warns and is stored anyway.
  if (mode < 0 || mode > 2) RunWarning(200, "");
  MainWindow.paint_mode = mode;
}

}  // namespace morven
