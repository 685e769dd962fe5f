// Printed pages: a PDF document written with QPdfWriter at the page format's
// resolution. One QPainter stays on the document from the first page to the end; each
// drawing session saves and restores its state. The page's pixel (0, 0) is the
// printable origin (the writer's margins), as on a printer's device.
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "platform/print/page_writer.h"
#include "platform/qt/gui_app.h"
#include "platform/qt/image_device.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_painter.h"

namespace morven::platform {
namespace {

// A page can be drawn on but not read: its pixels are the printer's.
class PageDevice : public Device {
 public:
  PageDevice(QPainter& painter, int32_t width, int32_t height) : painter_(painter), width_(width), height_(height) {}

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  std::unique_ptr<Painter> Begin(const DrawSetup& setup) override {
    return std::make_unique<QtPainter>(painter_, *this, setup);
  }
  int64_t Pixel(int32_t, int32_t) const override { return -1; }
  void Resize(int32_t, int32_t) override {}
  void Shift(int32_t, int32_t) override {}
  std::unique_ptr<Device> Snapshot() const override { return std::make_unique<ImageDevice>(1, 1); }
  bool SavePng(const std::string&) const override { return false; }
  // What lies under a printed area is taken as the white of the paper.
  PixelPicture Read(const Rect& area) const override { return WhiteArea(area); }

 private:
  QPainter& painter_;
  int32_t width_, height_;
};

class PdfPageWriter : public PageWriter {
 public:
  explicit PdfPageWriter(const QString& path) : file_(path), writer_(&file_) {}

  // Opens the file (new) and the document; false when either cannot be.
  bool Open(const PageFormat& format, const std::string& title_utf8) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    writer_.setTitle(QString::fromStdString(title_utf8));
    writer_.setCreator(QStringLiteral("MORVEN runtime"));
    writer_.setResolution(format.dots_per_inch);
    QPageSize size(QSizeF(format.width_mm, format.height_mm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    QMarginsF margins(format.left_mm, format.top_mm, format.right_mm, format.bottom_mm);
    writer_.setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
    if (!painter_.begin(&writer_)) return false;
    page_ = std::make_unique<PageDevice>(painter_, writer_.width(), writer_.height());
    return true;
  }

  ~PdfPageWriter() override {
    if (painter_.isActive()) Finish();
  }

  Device& Page() override { return *page_; }

  bool NewPage() override { return writer_.newPage() && file_.error() == QFileDevice::NoError; }

  bool Finish() override {
    bool ended = painter_.end();
    file_.close();
    return ended && file_.error() == QFileDevice::NoError;
  }

 private:
  QFile file_;
  QPdfWriter writer_;
  QPainter painter_;
  std::unique_ptr<PageDevice> page_;
};

std::unique_ptr<PageWriter> OpenPdf(const std::string& host_path, const PageFormat& format,
                                    const std::string& title_utf8) {
  EnsureGuiApplication();
  auto writer = std::make_unique<PdfPageWriter>(QString::fromStdString(host_path));
  if (!writer->Open(format, title_utf8)) return nullptr;
  return writer;
}

constexpr PageDriver kPageDriver{OpenPdf};

}  // namespace

const PageDriver& QtPageDriver() { return kPageDriver; }

}  // namespace morven::platform
