#pragma once
// The toolkit side of printing: a document of pages written as a PDF file, each page a
// drawing device (platform/gdi/device.h) whose pixel (0, 0) is the page's printable
// origin. The toolkit implements it (platform/qt/) and installs itself at start.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/device.h"

namespace morven::platform {

// The paper and the part of it a printer can print on, in millimetres, and the
// resolution of the page's device.
struct PageFormat {
  double width_mm = 210.0;  // A4
  double height_mm = 297.0;
  double left_mm = 0.0, top_mm = 0.0, right_mm = 0.0, bottom_mm = 0.0;  // margins
  int32_t dots_per_inch = 1200;
};

// One open document. Pages are drawn through Page(); the document is complete once
// Finish() returned true.
class PageWriter {
 public:
  virtual ~PageWriter() = default;
  // The device of the current page: its size is the printable area in dots.
  virtual Device& Page() = 0;
  // Ends the current page and starts the next; false when the file cannot be written.
  virtual bool NewPage() = 0;
  // Ends the last page and the document and closes the file; false when it could not
  // be written completely.
  virtual bool Finish() = 0;
};

struct PageDriver {
  // Creates the file (it must not exist yet) and starts the first page; nothing when
  // the file cannot be created.
  std::unique_ptr<PageWriter> (*open_pdf)(const std::string& host_path, const PageFormat& format,
                                          const std::string& title_utf8);
};

void SetPageDriver(const PageDriver* driver);
const PageDriver& CurrentPageDriver();

}  // namespace morven::platform
