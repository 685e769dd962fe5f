#pragma once
// Print jobs on the default printer. The default printer is, in order: the destination
// MORVEN_PRINTER names ("pdf:DIR" for PDF files in DIR, a CUPS queue, or "none"), else
// CUPS' default destination, else there is none. docs/printing.md describes it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/print/page_writer.h"

namespace morven::platform {

struct PrintDestination {
  enum class Kind : uint8_t { None, PdfDirectory, Queue };
  Kind kind = Kind::None;
  std::string where;  // the directory (absolute) or the queue's name
};

// The default printer, decided once (MORVEN_PRINTER is read at the first job).
const PrintDestination& DefaultPrintDestination();

// One document on the default printer, open from Start to End.
class PrintJob {
 public:
  // Opens a document (its name in Windows-1252) and its first page; nothing when
  // there is no printer or it cannot take the document.
  static std::unique_ptr<PrintJob> Start(std::string_view document);
  // A job still open is ended, so its pages are not lost.
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The page being drawn; its pixel (0, 0) is the printable origin.
  Device& Page() { return writer_->Page(); }
  int32_t DotsPerInch() const { return dots_per_inch_; }

  // Ends the page and starts the next.
  void NewPage();
  // Ends the last page and the document and hands it to the printer; the event log
  // gets the print event. A failure is noted on standard error.
  void End();

 private:
  PrintJob() = default;
  bool Deliver();

  std::unique_ptr<PageWriter> writer_;
  std::string document_utf8_;
  std::string file_;        // the file being written
  std::string final_file_;  // where a PDF destination's file goes when complete
  std::string queue_;       // a queue's name, else empty
  int32_t dots_per_inch_ = 0;
  int32_t pages_ = 1;
  bool ended_ = false;
};

}  // namespace morven::platform
