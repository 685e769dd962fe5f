// Lines, shapes, pixels and flood fill on any device. The outlines are computed here,
// in device pixels, the GDI way: a shape's box excludes its right and bottom edge,
// thin pens are rasterised by us (the last pixel of a line left out, dashes carried
// along the figure), wide pens are stroked centred on the outline (inside the box for
// the inside-frame style), and the inside is filled where pixel centres lie inside.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/gdi/context.h"
#include "platform/gdi/line_raster.h"
#include "platform/gdi/objects.h"

namespace morven::platform {
namespace {

// Everything a primitive needs from its context.
struct Tools {
  DeviceContext* context;
  Device* device;
  DrawSetup setup;
  const PenObject* pen;
  Fill fill;
  Background background;
};

std::optional<Tools> ToolsOf(uint32_t handle) {
  DeviceContext* c = FindContext(handle);
  Device* device = c != nullptr ? DeviceOf(*c) : nullptr;
  if (device == nullptr) return std::nullopt;
  return Tools{c,
               device,
               SetupOf(*c, *device),
               FindObjectOf<PenObject>(c->pen, HandleKind::Pen),
               FillOf(FindObjectOf<BrushObject>(c->brush, HandleKind::Brush)),
               Background{c->opaque, c->bk_colour}};
}

PointF ToDevice(const DrawSetup& s, double x, double y) {
  return {x * s.scale_x + s.origin_x, y * s.scale_y + s.origin_y};
}

// Far-away points stay far away without overflowing the rasteriser's integers.
constexpr double kFar = 1 << 30;
PixelPoint Rounded(const PointF& p) {
  return {static_cast<int32_t>(std::lround(std::clamp(p.x, -kFar, kFar))),
          static_cast<int32_t>(std::lround(std::clamp(p.y, -kFar, kFar)))};
}

Rect PictureRect(const Device& d) { return Rect{0, 0, d.Width(), d.Height()}; }

// The outline box of a shape in device pixels: the outermost pixels the thin pen
// covers (the box's right and bottom edge excluded).
struct Box {
  double x0, y0, x1, y1;
  double CentreX() const { return (x0 + x1) / 2; }
  double CentreY() const { return (y0 + y1) / 2; }
  double RadiusX() const { return (x1 - x0) / 2; }
  double RadiusY() const { return (y1 - y0) / 2; }
};

Box DeviceBox(const DrawSetup& s, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  PointF a = ToDevice(s, left, top), b = ToDevice(s, right, bottom);
  double x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
  double y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
  return Box{x0, y0, std::max(x0, x1 - 1), std::max(y0, y1 - 1)};
}

// Points on an ellipse: parameter t counter-clockwise from the positive x axis.
PointF OnEllipse(double cx, double cy, double rx, double ry, double t) {
  return {cx + rx * std::cos(t), cy - ry * std::sin(t)};
}

// How many points an outline of this extent needs to look smooth, within bounds.
int32_t StepsFor(double rx, double ry, double sweep) {
  double length = sweep * std::max(std::abs(rx), std::abs(ry));
  return static_cast<int32_t>(std::clamp(std::ceil(length / 2), 4.0, 8192.0));
}

void AppendArc(std::vector<PointF>& out, double cx, double cy, double rx, double ry, double from, double sweep) {
  int32_t steps = StepsFor(rx, ry, sweep);
  for (int32_t i = 0; i <= steps; ++i) out.push_back(OnEllipse(cx, cy, rx, ry, from + sweep * i / steps));
}

// The wide pen's inside-frame style keeps the whole stroke inside the box.
Box PenBox(Box box, const PenObject* pen, double width) {
  if (pen == nullptr || pen->style != kPsInsideFrame || width <= 1) return box;
  // A stroke of width w centred at x covers the pixels whose centres lie within w / 2.
  double inset = std::min({(width - 1) / 2, box.RadiusX(), box.RadiusY()});
  return Box{box.x0 + inset, box.y0 + inset, box.x1 - inset, box.y1 - inset};
}

// ---- clipping of figures to (a margin around) the picture ----

// Sutherland-Hodgman against one edge of the rectangle.
template <typename Inside, typename Cross>
std::vector<PointF> ClipEdge(const std::vector<PointF>& in, Inside inside, Cross cross) {
  std::vector<PointF> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const PointF& p = in[i];
    const PointF& q = in[(i + 1) % in.size()];
    if (inside(p)) out.push_back(p);
    if (inside(p) != inside(q)) out.push_back(cross(p, q));
  }
  return out;
}

std::vector<PointF> ClipPolygon(std::vector<PointF> poly, double x0, double y0, double x1, double y1) {
  auto at_x = [](const PointF& p, const PointF& q, double x) {
    return PointF{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
  };
  auto at_y = [](const PointF& p, const PointF& q, double y) {
    return PointF{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
  };
  poly = ClipEdge(poly, [&](const PointF& p) { return p.x >= x0; }, [&](auto& p, auto& q) { return at_x(p, q, x0); });
  poly = ClipEdge(poly, [&](const PointF& p) { return p.x <= x1; }, [&](auto& p, auto& q) { return at_x(p, q, x1); });
  poly = ClipEdge(poly, [&](const PointF& p) { return p.y >= y0; }, [&](auto& p, auto& q) { return at_y(p, q, y0); });
  poly = ClipEdge(poly, [&](const PointF& p) { return p.y <= y1; }, [&](auto& p, auto& q) { return at_y(p, q, y1); });
  return poly;
}

bool NearPicture(const std::vector<PointF>& points, double margin, const Device& d) {
  return std::all_of(points.begin(), points.end(), [&](const PointF& p) {
    return p.x >= -margin && p.y >= -margin && p.x <= d.Width() + margin && p.y <= d.Height() + margin;
  });
}

// ---- drawing a figure ----

double PenWidth(const Tools& t) {
  if (t.pen == nullptr || t.pen->width <= 1) return 1;
  return t.pen->width * std::abs(t.setup.scale_x);
}

bool PenDraws(const Tools& t) { return t.pen != nullptr && t.pen->style != kPsNull; }

void FillFigure(Painter& p, const Tools& t, const std::vector<PointF>& outline) {
  if (t.fill.kind == Fill::Kind::None || outline.size() < 3) return;
  constexpr double kMargin = 4;
  std::vector<PointF> clipped =
      ClipPolygon(outline, -kMargin, -kMargin, t.device->Width() + kMargin, t.device->Height() + kMargin);
  if (clipped.size() >= 3) p.FillPolygon(clipped, t.fill, t.background);
}

void ThinOutline(Painter& p, const Tools& t, const std::vector<PointF>& outline, bool closed) {
  std::vector<PixelPoint> pixels;
  for (const PointF& point : outline) {
    PixelPoint px = Rounded(point);
    if (pixels.empty() || px.x != pixels.back().x || px.y != pixels.back().y) pixels.push_back(px);
  }
  LineRaster raster(DashPattern(t.pen->style), PictureRect(*t.device));
  RasterPolyline(raster, pixels, closed);
  if (t.background.opaque) p.Plot(raster.Gaps(), t.background.colour);
  p.Plot(raster.Drawn(), t.pen->colour);
}

void WideOutline(Painter& p, const Tools& t, const std::vector<PointF>& outline, bool closed, double width) {
  if (NearPicture(outline, width, *t.device)) {
    p.StrokeWide(outline, closed, width, t.pen->colour);
    return;
  }
  // A figure reaching far outside: its segments one by one, each cut to the picture.
  double margin = width + 2;
  size_t count = closed ? outline.size() : outline.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    std::vector<PointF> segment = {outline[i], outline[(i + 1) % outline.size()]};
    std::vector<PointF> cut =
        ClipPolygon(segment, -margin, -margin, t.device->Width() + margin, t.device->Height() + margin);
    if (cut.size() >= 2) p.StrokeWide(std::vector<PointF>{cut[0], cut[1]}, false, width, t.pen->colour);
  }
}

void OutlineFigure(Painter& p, const Tools& t, const std::vector<PointF>& outline, bool closed) {
  if (!PenDraws(t) || outline.size() < 2) return;
  double width = PenWidth(t);
  if (width <= 1) ThinOutline(p, t, outline, closed);
  else WideOutline(p, t, outline, closed, width);
}

// Draws a closed figure: filled, then outlined.
void DrawFigure(const Tools& t, const std::vector<PointF>& outline, bool filled, bool closed) {
  std::unique_ptr<Painter> p = t.device->Begin(t.setup);
  if (filled) FillFigure(*p, t, outline);
  OutlineFigure(*p, t, outline, closed);
}

std::vector<PointF> RectangleOutline(const Box& b) { return {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}; }

std::vector<PointF> EllipseOutline(const Box& b) {
  std::vector<PointF> out;
  AppendArc(out, b.CentreX(), b.CentreY(), b.RadiusX(), b.RadiusY(), 0, 2 * std::numbers::pi);
  out.pop_back();  // the last point is the first
  return out;
}

std::vector<PointF> RoundRectOutline(const Box& b, double corner_w, double corner_h) {
  double rx = std::min(std::abs(corner_w) / 2, b.RadiusX());
  double ry = std::min(std::abs(corner_h) / 2, b.RadiusY());
  std::vector<PointF> out;
  constexpr double kQuarter = std::numbers::pi / 2;
  AppendArc(out, b.x1 - rx, b.y0 + ry, rx, ry, 0, kQuarter);
  AppendArc(out, b.x0 + rx, b.y0 + ry, rx, ry, kQuarter, kQuarter);
  AppendArc(out, b.x0 + rx, b.y1 - ry, rx, ry, 2 * kQuarter, kQuarter);
  AppendArc(out, b.x1 - rx, b.y1 - ry, rx, ry, 3 * kQuarter, kQuarter);
  return out;
}

// The ellipse parameter where the radial from the centre through a point meets it.
double RadialParameter(const Box& b, const PointF& p) {
  double rx = std::max(b.RadiusX(), 0.5), ry = std::max(b.RadiusY(), 0.5);
  return std::atan2(-(p.y - b.CentreY()) / ry, (p.x - b.CentreX()) / rx);
}

}  // namespace

int64_t GetPixel(uint32_t context, int32_t x, int32_t y) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return -1;
  PixelPoint p = Rounded(ToDevice(t->setup, x, y));
  return t->device->Pixel(p.x, p.y);
}

void SetPixel(uint32_t context, int32_t x, int32_t y, uint32_t colour) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return;
  PixelPoint p = Rounded(ToDevice(t->setup, x, y));
  Rect pixel{p.x, p.y, p.x + 1, p.y + 1};
  t->device->Begin(t->setup)->Plot(std::span<const Rect>(&pixel, 1), colour & 0xFFFFFF);
}

void LineTo(uint32_t context, int32_t x, int32_t y) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return;
  Point from = t->context->position;
  t->context->position = Point{x, y};
  DrawFigure(*t, {ToDevice(t->setup, from.x, from.y), ToDevice(t->setup, x, y)}, false, false);
}

void Rectangle(uint32_t context, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return;
  Box box = DeviceBox(t->setup, left, top, right, bottom);
  if (!PenDraws(*t)) {
    // Without a pen the fill stops a pixel short on the right and at the bottom.
    DrawFigure(*t, RectangleOutline(box), true, true);
    return;
  }
  std::unique_ptr<Painter> p = t->device->Begin(t->setup);
  // The fill covers the pixels inside the outline; the pen the outermost ones.
  Box inside{box.x0 + 1, box.y0 + 1, box.x1, box.y1};
  FillFigure(*p, *t, RectangleOutline(inside));
  OutlineFigure(*p, *t, RectangleOutline(PenBox(box, t->pen, PenWidth(*t))), true);
}

void RoundRect(uint32_t context, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t corner_width,
               int32_t corner_height) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return;
  Box box = PenBox(DeviceBox(t->setup, left, top, right, bottom), t->pen, PenWidth(*t));
  DrawFigure(
      *t, RoundRectOutline(box, corner_width * std::abs(t->setup.scale_x), corner_height * std::abs(t->setup.scale_y)),
      true, true);
}

void Ellipse(uint32_t context, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return;
  Box box = PenBox(DeviceBox(t->setup, left, top, right, bottom), t->pen, PenWidth(*t));
  DrawFigure(*t, EllipseOutline(box), true, true);
}

void DrawArc(uint32_t context, ArcShape shape, const Rect& box_logical, Point start, Point end) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return;
  Box box = PenBox(DeviceBox(t->setup, box_logical.left, box_logical.top, box_logical.right, box_logical.bottom),
                   t->pen, PenWidth(*t));
  double from = RadialParameter(box, ToDevice(t->setup, start.x, start.y));
  double to = RadialParameter(box, ToDevice(t->setup, end.x, end.y));
  // Counter-clockwise from the first radial to the second; equal radials: all round.
  double sweep = std::fmod(to - from + 4 * std::numbers::pi, 2 * std::numbers::pi);
  if (sweep <= 1e-9) sweep = 2 * std::numbers::pi;
  std::vector<PointF> outline;
  AppendArc(outline, box.CentreX(), box.CentreY(), box.RadiusX(), box.RadiusY(), from, sweep);
  if (shape == ArcShape::Pie) outline.push_back(PointF{box.CentreX(), box.CentreY()});
  DrawFigure(*t, outline, shape != ArcShape::Arc, shape != ArcShape::Arc);
}

bool FloodFill(uint32_t context, int32_t x, int32_t y, uint32_t border) {
  std::optional<Tools> t = ToolsOf(context);
  if (!t) return false;
  PixelPoint start = Rounded(ToDevice(t->setup, x, y));
  Rect whole = PictureRect(*t->device);
  if (start.x < 0 || start.y < 0 || start.x >= whole.right || start.y >= whole.bottom) return false;
  // A device whose pixels cannot be read (a printed page) cannot be filled by colour.
  if (t->device->Pixel(start.x, start.y) < 0) return false;
  PixelPicture picture = t->device->Read(whole);
  const int32_t w = picture.width, h = picture.height;
  border &= 0xFFFFFF;
  // The picture stores 0x00RRGGBB; colours here are 0x00BBGGRR.
  const uint32_t border_rgb = RgbFromColorValue(border);
  auto is_border = [&](int32_t px, int32_t py) { return (picture.At(px, py) & 0xFFFFFF) == border_rgb; };
  if (is_border(start.x, start.y)) return false;
  // Scanline fill: one bit per pixel, a stack of seeds; the runs found become the area.
  std::vector<bool> done(static_cast<size_t>(w) * h, false);
  std::vector<PixelPoint> seeds{start};
  std::vector<Rect> runs;
  while (!seeds.empty()) {
    PixelPoint s = seeds.back();
    seeds.pop_back();
    size_t row = static_cast<size_t>(s.y) * w;
    if (done[row + s.x] || is_border(s.x, s.y)) continue;
    int32_t l = s.x, r = s.x;
    while (l > 0 && !done[row + l - 1] && !is_border(l - 1, s.y)) --l;
    while (r + 1 < w && !done[row + r + 1] && !is_border(r + 1, s.y)) ++r;
    for (int32_t i = l; i <= r; ++i) done[row + i] = true;
    runs.push_back(Rect{l, s.y, r + 1, s.y + 1});
    for (int32_t ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= h) continue;
      size_t nrow = static_cast<size_t>(ny) * w;
      for (int32_t i = l; i <= r; ++i) {
        // One seed per stretch of fillable pixels on the neighbouring row.
        if (!done[nrow + i] && !is_border(i, ny) && (i == l || done[nrow + i - 1] || is_border(i - 1, ny)))
          seeds.push_back(PixelPoint{i, ny});
      }
    }
  }
  t->device->Begin(t->setup)->FillRuns(runs, t->fill, t->background);
  return true;
}

}  // namespace morven::platform
