#pragma once
// Print jobs: the printing state, the page coordinate system, and the commands that
// open, page and end a job (STARTPRINT, NEWPAGE, ENDPRINT) and print pictures of
// windows (SCREENCOPY, WINCOPY). While a job is open both drawing contexts are the
// printer's, and the drawing commands draw on the page (PrintScale).
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/print/printer.h"

namespace morven {

// A printer device for a document: the job with a drawing context on its first page,
// mapped to the page coordinate system with the window extent given. The run ends
// with message 235 when there is no printer.
struct PrinterDevice {
  std::unique_ptr<platform::PrintJob> job;
  uint32_t context = 0;
};
PrinterDevice MakePrinterDevice(std::string_view document, int32_t window_width, int32_t window_height);
// Ends the page and the document and deletes the context.
void ReleasePrinterDevice(PrinterDevice& device);

// Maps a printer context: the window extent onto 2200/300 by 3300/300 inches from the
// printable origin, in the printer's dots (its resolution divided by 300, times 2200
// and 3300).
void SetPageCoordinates(uint32_t context, int32_t dots_per_inch, int32_t window_width, int32_t window_height);

// Ends an open job as the end-print command does (the shutdown's first step).
void EndOpenPrintJob();

void StartPrintCommand();  // 0xED
void NewPageCommand();     // 0x53
void EndPrintCommand();    // 0xEE
void ScreenCopyCommand();  // 0xF1
void WindowCopyCommand();  // 0x67

}  // namespace morven
