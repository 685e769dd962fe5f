// Pixels, lines and shapes, and the objects they are drawn with. Every command draws
// once on TargetContext and once on MirrorContext, so the picture is in the window and
// in its BackingBitmap at once; while a print job runs both are the printer's.
#include <initializer_list>
#include <string>

#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "graphics/drawing_support.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_state.h"
#include "platform/gdi/drawing.h"
#include "ui/string_list.h"

namespace morven {
namespace {

// During a print job both variables hold the printer's context, so the call reaches the page
// twice.
template <typename Draw>
void OnBothContexts(Draw draw) {
  draw(TargetContext);
  draw(MirrorContext);
}

// Pixel commands and graphic text draw once, on the printer, while a job runs.
template <typename Draw>
void OnPictureContexts(Draw draw) {
  // A PrintScale of 1 means no print job. With a job open the mirror is the same printer context,
  // so pixels, fills and text are drawn only once.
  draw(TargetContext);
  if (PrintScale() == 1) draw(MirrorContext);
}

// The gdi channel: a drawing call with its arguments as the command resolved them.
void TraceDrawing(const char* what, std::initializer_list<int64_t> values, const std::string& text = std::string()) {
  std::string line = what;
  const char* separator = " ";
  for (int64_t v : values) {
    line += separator + std::to_string(v);
    separator = ", ";
  }
  if (!text.empty()) line += separator + text;
  TraceEvent(TraceChannel::kGdi, line);
}

// The program's colour number arrives in LongValue and is returned in its system colour form.
uint32_t ReadColour(char context, uint8_t kind) {
  ReadArgument(context, kind);
  return ToSystemColor(LongValue);
}

// The box of a shape command, scaled for the printer.
platform::Rect ReadBox(char last_context) {
  // The four numbers fill the box as left, top, right, bottom, and each is scaled on its own.
  int32_t c[4];
  ReadCorners(last_context, c);
  return platform::Rect{PrintScaled(c[0]), PrintScaled(c[1]), PrintScaled(c[2]), PrintScaled(c[3])};
}

// The x value ends at a comma and the y value at the caller's separator. Both are scaled, so
// points line up with boxes from ReadBox.
platform::Point ReadPoint(char last_context) {
  int32_t x = ReadIntegerForm(',');
  int32_t y = ReadIntegerForm(last_context);
  return platform::Point{PrintScaled(x), PrintScaled(y)};
}

// Pie, arc and chord share this syntax: a box and a start point each ended by ';', then an end
// point. The shape's enum number is the first value in the trace.
void ArcFamilyCommand(platform::ArcShape shape) {
  LineHandled = true;
  platform::Rect box = ReadBox(';');
  platform::Point start = ReadPoint(';');
  platform::Point end = ReadPoint(' ');
  // The check comes first, so the value list and trace string are built only when the channel is
  // on.
  if (Tracing(TraceChannel::kGdi))
    TraceDrawing("arc",
                 {static_cast<int>(shape), box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y});
  OnBothContexts([&](uint32_t c) { platform::DrawArc(c, shape, box, start, end); });
}

}  // namespace

// Without a main window or an open STARTPAINT block, message 237 stops the command before any
// argument is read.
void SetPixelCommand() {
  LineHandled = true;
  RequireWindow();
  int32_t x = PrintScaled(ReadIntegerForm(',', kKindNumber));
  int32_t y = PrintScaled(ReadIntegerForm(',', kKindNumber));
  uint32_t colour = ReadColour(' ', kKindNumber);
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("pixel", {x, y, colour});
  OnPictureContexts([&](uint32_t c) { platform::SetPixel(c, x, y, colour); });
}

namespace {

// What the system answers for a point outside the picture (CLR_INVALID).
constexpr uint32_t kInvalidColour = 0xFFFFFFFF;
// ... and what a program sees of it without TrueColorMode.
constexpr int32_t kInvalidPacked = 32767;

}  // namespace

// Coordinates are used unscaled and are read only from TargetContext. A negative answer from
// GetPixel means no colour at that point. Any other answer is turned back into the program's
// colour number.
void PixelFunction() {
  ReadArgument(',', kKindNumber);
  int32_t x = IntValue;
  ReadArgument(')', kKindNumber);
  int32_t y = IntValue;
  int64_t colour = platform::GetPixel(TargetContext, x, y);
  int32_t value = 0;
  // With TrueColorMode, 0xFFFFFFFF cast to int32_t becomes -1; without it the program sees 32767.
  if (colour < 0) value = TrueColorMode ? static_cast<int32_t>(kInvalidColour) : kInvalidPacked;
  else value = FromSystemColor(static_cast<uint32_t>(colour));
  IntegerResult(value, kTypeLong);
}

// Fills from x,y up to the border colour, following the same read, scale and draw-once pattern as
// the pixel command.
void FloodFillCommand() {
  LineHandled = true;
  RequireWindow();
  int32_t x = PrintScaled(ReadIntegerForm(',', kKindNumber));
  int32_t y = PrintScaled(ReadIntegerForm(',', kKindNumber));
  uint32_t border = ReadColour(' ', kKindNumber);
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("fill", {x, y, border});
  OnPictureContexts([&](uint32_t c) { platform::FloodFill(c, x, y, border); });
}

// The syntax is x1,y1-x2,y2. MoveTo then LineTo leaves each context's current position at x2,y2,
// which a later line-to command continues from.
void LineCommand() {
  LineHandled = true;
  int32_t x1 = PrintScaled(ReadIntegerForm(',', kKindNumber)), y1 = PrintScaled(ReadIntegerForm('-', kKindNumber));
  int32_t x2 = PrintScaled(ReadIntegerForm(',', kKindNumber)), y2 = PrintScaled(ReadIntegerForm(' ', kKindNumber));
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("line", {x1, y1, x2, y2});
  OnBothContexts([&](uint32_t c) {
    platform::MoveTo(c, x1, y1);
    platform::LineTo(c, x2, y2);
  });
}

// Draws from each context's current position, as left by move-to, line or an earlier line-to.
void LineToCommand() {
  LineHandled = true;
  int32_t x = PrintScaled(ReadIntegerForm(',', kKindNumber)), y = PrintScaled(ReadIntegerForm(' ', kKindNumber));
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("line to", {x, y});
  OnBothContexts([&](uint32_t c) { platform::LineTo(c, x, y); });
}

void MoveToCommand() {
  LineHandled = true;
  int32_t x = PrintScaled(ReadIntegerForm(',', kKindNumber)), y = PrintScaled(ReadIntegerForm(' ', kKindNumber));
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("move to", {x, y});
  OnBothContexts([&](uint32_t c) { platform::MoveTo(c, x, y); });
}

// The box is read up to the end of the line and scaled, then drawn on both contexts.
void RectangleCommand() {
  LineHandled = true;
  platform::Rect b = ReadBox(' ');
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("rectangle", {b.left, b.top, b.right, b.bottom});
  OnBothContexts([&](uint32_t c) { platform::Rectangle(c, b.left, b.top, b.right, b.bottom); });
}

// The corner pair follows the box after ';' and is scaled like a point.
void RoundRectCommand() {
  LineHandled = true;
  platform::Rect b = ReadBox(';');
  platform::Point corner = ReadPoint(' ');
  if (Tracing(TraceChannel::kGdi))
    TraceDrawing("round rectangle", {b.left, b.top, b.right, b.bottom, corner.x, corner.y});
  OnBothContexts([&](uint32_t c) { platform::RoundRect(c, b.left, b.top, b.right, b.bottom, corner.x, corner.y); });
}

// These three differ only in the ArcShape passed on.
void PieCommand() { ArcFamilyCommand(platform::ArcShape::Pie); }
void ArcCommand() { ArcFamilyCommand(platform::ArcShape::Arc); }
void ChordCommand() { ArcFamilyCommand(platform::ArcShape::Chord); }

void EllipseCommand() {
  LineHandled = true;
  platform::Rect b = ReadBox(' ');
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("ellipse", {b.left, b.top, b.right, b.bottom});
  OnBothContexts([&](uint32_t c) { platform::Ellipse(c, b.left, b.top, b.right, b.bottom); });
}

// Style 0 gives a null brush, 1 a solid one, and 2 and above a hatched one with hatch style minus
// 2; style 4, for example, gives hatch 2. A negative style changes only the colour, and the hatch
// index stays from the last hatched brush.
void BrushCommand() {
  LineHandled = true;
  RequireWindow();
  int32_t style = ReadIntegerForm(',', kKindNumber);
  uint32_t colour = ReadColour(' ', kKindNumber);
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("brush", {style, colour});
  if (style == 0) KeptBrush.style = platform::kBsNull;
  if (style == 1) KeptBrush.style = platform::kBsSolid;
  if (style >= 2) {
    KeptBrush.style = platform::kBsHatched;
    KeptBrush.hatch = style - 2;
  }
  KeptBrush.colour = colour;
  ReplaceProgramObject(CurrentBrush, platform::CreateBrushIndirect(KeptBrush.style, KeptBrush.colour, KeptBrush.hatch));
}

// While printing the width is scaled, except for a non-solid pen of width 0 or 1. Example: solid
// width 1 becomes 10, dashed width 1 stays 1, dashed width 3 becomes 30.
void PenCommand() {
  LineHandled = true;
  RequireWindow();
  int32_t style = ReadIntegerForm(',', kKindNumber);
  int32_t width = ReadIntegerForm(',', kKindNumber);
  uint32_t colour = ReadColour(' ', kKindNumber);
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("pen", {style, width, colour});
  // On the printer a dotted or dashed hairline stays a hairline.
  if (PrintScale() != 1 && (width > 1 || style == platform::kPsSolid)) width = PrintScaled(width);
  ReplaceProgramObject(CurrentPen, platform::CreatePen(style, width, colour));
}

// The face name is cut to 255 bytes, and a non-zero bold flag gives weight 700, else 400. Angle
// and charset come from FontAngle and FontCharset, so those commands must run before this one to
// have any effect.
void CreateFontCommand() {
  LineHandled = true;
  RequireWindow();
  ReadArgument(',', kKindString);
  platform::FontRequest request;
  request.face.assign(StringValue.View().substr(0, 255));
  request.height = PrintScaled(ReadIntegerForm(',', kKindNumber));
  request.width = PrintScaled(ReadIntegerForm(',', kKindNumber));
  request.weight = ReadIntegerForm(',', kKindNumber) != 0 ? 700 : 400;
  request.italic = ReadIntegerForm(',', kKindNumber) != 0;
  request.underline = ReadIntegerForm(' ', kKindNumber) != 0;
  request.escapement = request.orientation = FontAngle;
  request.charset = FontCharset;
  if (Tracing(TraceChannel::kGdi))
    TraceDrawing("font", {request.height, request.width, request.weight, request.italic, request.underline},
                 QuotedForTrace(request.face));
  ReplaceProgramObject(CurrentFont, platform::CreateFont(request));
}

// Only 0, 1 and 2 are known; any other number leaves the charset as it was. Fonts already made
// keep their charset.
void FontCharsetCommand() {
  LineHandled = true;
  switch (ReadIntegerForm(' ')) {
    case 0: FontCharset = platform::kAnsiCharset; break;
    case 1: FontCharset = platform::kOemCharset; break;
    case 2: FontCharset = platform::kSymbolCharset; break;
    default: break;
  }
}

// Stored only; the next font made uses it for both escapement and orientation.
void FontAngleCommand() {
  LineHandled = true;
  FontAngle = ReadIntegerForm(' ');
}

// A background of -1 turns the background mode off, making the text transparent. The colour
// converted from -1 is still set, and the trace shows -1 for it.
void TextColoursCommand() {
  LineHandled = true;
  uint32_t foreground = ReadColour(',', kKindAny);
  ReadArgument(' ', kKindAny);
  bool transparent = LongValue == -1;
  uint32_t background = ToSystemColor(LongValue);
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("text colours", {foreground, transparent ? -1 : int64_t{background}});
  OnBothContexts([&](uint32_t c) {
    platform::SetTextColor(c, foreground);
    platform::SetBkMode(c, !transparent);
    platform::SetBkColor(c, background);
  });
}

// The text is cut to 255 bytes and, like pixels, reaches the printer only once.
void TextOutCommand() {
  LineHandled = true;
  RequireWindow();
  int32_t x = PrintScaled(ReadIntegerForm(',', kKindNumber));
  int32_t y = PrintScaled(ReadIntegerForm(',', kKindNumber));
  ReadArgument(' ', kKindAny);
  std::string text(StringValue.View().substr(0, 255));
  if (Tracing(TraceChannel::kGdi)) TraceDrawing("text", {x, y}, QuotedForTrace(text));
  OnPictureContexts([&](uint32_t c) { platform::TextOut(c, x, y, text); });
}

// Adding goes on after the list refuses a family, and message 232 comes only after every family
// has been tried.
void FontFamiliesCommand() {
  LineHandled = true;
  bool full = false;
  for (const std::string& family : platform::FontFamilies())
    if (!string_list::Add(family)) full = true;
  if (full) RunError(232, "");
}

}  // namespace morven
