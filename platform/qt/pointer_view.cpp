// Mouse pointers and icons as the toolkit shows them: the system's pointers as the
// nearest of the toolkit's shapes, the runtime's own from their pictures.
#include <QBitmap>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/gdi/pictures/runtime_icons.h"
#include "platform/qt/gui_app.h"
#include "platform/qt/qt_driver.h"

namespace morven::platform {
namespace {

struct PointerShape {
  Pointer pointer;
  Qt::CursorShape shape;
};
constexpr PointerShape kShapes[] = {
    {Pointer::Arrow, Qt::ArrowCursor},
    {Pointer::IBeam, Qt::IBeamCursor},
    {Pointer::Wait, Qt::WaitCursor},
    {Pointer::Cross, Qt::CrossCursor},
    {Pointer::UpArrow, Qt::UpArrowCursor},
    {Pointer::Icon, Qt::ArrowCursor},
    {Pointer::SizeNwse, Qt::SizeFDiagCursor},
    {Pointer::SizeNesw, Qt::SizeBDiagCursor},
    {Pointer::SizeWe, Qt::SizeHorCursor},
    {Pointer::SizeNs, Qt::SizeVerCursor},
    {Pointer::Unavailable, Qt::ForbiddenCursor},
    {Pointer::AppStarting, Qt::BusyCursor},
    {Pointer::Help, Qt::WhatsThisCursor},
};

// The runtime's own pointers and the names of their pictures; where a picture is
// missing, the nearest shape.
struct OwnPointer {
  Pointer pointer;
  const char* name;
  Qt::CursorShape fallback;
};
constexpr OwnPointer kOwnPointers[] = {
    {Pointer::Printer, "DRUCKER", Qt::ArrowCursor},
    {Pointer::Move, "SCHIEBEN", Qt::SizeAllCursor},
    {Pointer::Resize, "GROESSE", Qt::SizeFDiagCursor},
};

// An icon picture with its mask as an image with transparency: where the mask is set
// and the colour black, the target shows through.
QImage ImageOf(const IconPicture& icon) {
  const PixelPicture& p = icon.picture;
  QImage image(p.width, p.height, QImage::Format_ARGB32);
  for (int32_t y = 0; y < p.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int32_t x = 0; x < p.width; ++x) {
      size_t i = static_cast<size_t>(y) * p.width + x;
      bool see_through = i < icon.mask.size() && icon.mask[i] != 0;
      line[x] = see_through ? 0u : (0xFF000000u | (p.pixels[i] & 0xFFFFFF));
    }
  }
  return image;
}

}  // namespace

QCursor CursorOf(Pointer pointer) {
  for (const PointerShape& s : kShapes)
    if (s.pointer == pointer) return QCursor(s.shape);
  for (const OwnPointer& own : kOwnPointers) {
    if (own.pointer != pointer) continue;
    std::optional<IconPicture> picture = RuntimePointer(own.name);
    if (!picture) return QCursor(own.fallback);
    return QCursor(QPixmap::fromImage(ImageOf(*picture)), picture->hot_x, picture->hot_y);
  }
  return QCursor(Qt::ArrowCursor);
}

QIcon IconOf(const IconPicture& icon) { return QIcon(QPixmap::fromImage(ImageOf(icon))); }

}  // namespace morven::platform
