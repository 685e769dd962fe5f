#include "console/screen/screen_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console_output.h"
#include "console/main_window.h"
#include "console/screen/text_screen.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "graphics/drawing_support.h"
#include "platform/gdi/drawing.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

void RefuseWhilePrinting(const char* keyword) {
  if (PrintJobOpen()) RunError(221, keyword);
}

// The line-drawing characters of a text box style, as code points of the OEM font:
// top left, top right, bottom left, bottom right, horizontal, vertical.
struct BoxStyle {
  char corner[4];
  char horizontal;
  char vertical;
};
constexpr BoxStyle kBoxStyles[] = {
    {{'\xDA', '\xBF', '\xC0', '\xD9'}, '\xC4', '\xB3'},  // single
    {{'\xC9', '\xBB', '\xC8', '\xBC'}, '\xCD', '\xBA'},  // double
    {{'\xD5', '\xB8', '\xD4', '\xBE'}, '\xCD', '\xB3'},  // double horizontal, single vertical
    {{' ', ' ', ' ', ' '}, ' ', ' '},                    // none
};
constexpr uint8_t kOemFont = 1;

void OneCell(int32_t column, int32_t row, char ch) { WriteCells(column, row, 1, std::string_view(&ch, 1), kOemFont); }

}  // namespace

void ClearScreenCommand() {
  LineHandled = true;
  RefuseWhilePrinting("CLS");
  ClearGrid();
  if (!TrimBlanks(RestOfLine).empty()) {
    ReadArgument(' ', kKindAny);
    ReplaceProgramObject(CurrentBrush, platform::CreateSolidBrush(ToSystemColor(LongValue)));
  } else {
    // The program's brush stays allocated but is no longer selected.
    platform::SelectObject(TargetContext, platform::StockObjectHandle(platform::StockObject::WhiteBrush));
    platform::SelectObject(MirrorContext, platform::StockObjectHandle(platform::StockObject::WhiteBrush));
  }
  platform::PatBlt(TargetContext, 0, 0, MainWindow.screen_width, MainWindow.screen_height);
  platform::PatBlt(MirrorContext, 0, 0, MainWindow.screen_width, MainWindow.screen_height);
  platform::InvalidateWindow(MainWindow.handle);
  platform::UpdateWindow(MainWindow.handle);
}

void RepaintCommand() {
  LineHandled = true;
  RefuseWhilePrinting("REPAINT");
  if (MainWindow.paint_mode > 0 && MainWindowExists()) platform::InvalidateWindow(MainWindow.handle);
}

void LocateCommand() {
  LineHandled = true;
  ReadArgument(',', kKindNumber);
  int32_t row = IntValue;
  ReadArgument(' ', kKindNumber);
  MoveCursor(IntValue, row);
}

void ColorCommand() {
  LineHandled = true;
  ReadArgument(',', kKindNumber);
  int32_t foreground = IntValue;
  RefuseWhilePrinting("COLOR");
  TextAttr = static_cast<uint8_t>((TextAttr & 0xF0) | (foreground & 15));
  if (MainWindowExists()) PrepareTextColours();
  ReadArgument(' ', kKindNumber);
  TextAttr = static_cast<uint8_t>((TextAttr & 0x0F) | ((IntValue & 15) << 4));
  if (MainWindowExists()) PrepareTextColours();
}

void FontCommand() {
  LineHandled = true;
  RefuseWhilePrinting("FONT");
  ReadArgument(' ', kKindAny);
  if (IntValue < 4) TextFont = static_cast<uint8_t>(IntValue & 3);
}

void TextBoxCommand() {
  LineHandled = true;
  RefuseWhilePrinting("TBOX");
  int32_t r[4];
  ReadCorners(';', r);
  const int32_t top = r[0], left = r[1], bottom = r[2], right = r[3];
  ReadArgument(' ', kKindAny);
  int32_t style = IntValue;
  if (top < 0 || left < 0 || bottom > GridRows || right > GridColumns) RunError(222, "");
  const BoxStyle& s = kBoxStyles[style >= 0 && style <= 3 ? style : 0];
  // Counted in 64 bits: a bottom far above a top (or a right far left of a left) gives
  // a negative size and no edges, not a wrapped size of billions of cells. The cells an
  // edge passes lie between the corners, so they fit the 32-bit positions.
  const int64_t width = int64_t{right} - left + 1;
  const int64_t height = int64_t{bottom} - top + 1;
  OneCell(left, top, s.corner[0]);
  OneCell(right, top, s.corner[1]);
  for (int64_t i = 0; i < width - 2; ++i) {
    OneCell(static_cast<int32_t>(left + 1 + i), top, s.horizontal);
    OneCell(static_cast<int32_t>(left + 1 + i), bottom, s.horizontal);
  }
  for (int64_t i = 0; i < height - 2; ++i) {
    OneCell(left, static_cast<int32_t>(top + 1 + i), s.vertical);
    OneCell(right, static_cast<int32_t>(top + 1 + i), s.vertical);
  }
  OneCell(left, bottom, s.corner[2]);
  OneCell(right, bottom, s.corner[3]);
  // A box may start anywhere below the screen (only its bottom and right edges are
  // checked), so the first interior row and column are counted in 64 bits: top + 1
  // must not wrap round to a row far above and fill four billion rows.
  const int64_t first_row = int64_t{top} + 1, first_column = int64_t{left} + 1;
  if (width > 2) {
    const auto inner = static_cast<int32_t>(width - 2);
    std::string blanks(static_cast<size_t>(inner), ' ');
    for (int64_t row = first_row; row <= int64_t{bottom} - 1; ++row)
      WriteCells(static_cast<int32_t>(first_column), static_cast<int32_t>(row), inner, blanks, kOemFont);
  }
  // MoveCursor clamps into the grid; a corner past INT32_MAX lies past it anyway.
  MoveCursor(static_cast<int32_t>(std::min<int64_t>(first_column, INT32_MAX)),
             static_cast<int32_t>(std::min<int64_t>(first_row, INT32_MAX)));
}

void SetTrueColorCommand() {
  ReadArgument(' ', kKindNumber);
  TrueColorMode = IntValue != 0;
  LineHandled = true;
}

}  // namespace morven
