// Print jobs: STARTPRINT opens a document on the default printer and makes its page
// both drawing contexts, NEWPAGE turns the page, ENDPRINT ends the document and gives
// the window its contexts back. The shutdown ends a job the program left open, so the
// pages drawn so far are printed.
#include "graphics/print_job.h"

#include <cmath>
#include <string>

#include "console/console_output.h"
#include "console/main_window.h"
#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "graphics/graphics_state.h"
#include "platform/gdi/drawing.h"

namespace morven {

namespace {

// The page coordinate system: 6400 by 9600 units on 2200/300 by 3300/300 inches.
constexpr int32_t kPageUnitsAcross = 6400;
constexpr int32_t kPageUnitsDown = 9600;
constexpr double kResolutionStep = 300.0;
constexpr double kPageAcrossPer300 = 2200.0;
constexpr double kPageDownPer300 = 3300.0;

constexpr const char* kUntitledDocument = "DruckSeite";

}  // namespace

bool PrintJobOpen() { return Printing.printing; }

void SetPageCoordinates(uint32_t context, int32_t dots_per_inch, int32_t window_width, int32_t window_height) {
  double resolution = dots_per_inch / kResolutionStep;
  auto across = static_cast<int32_t>(std::lround(resolution * kPageAcrossPer300));
  auto down = static_cast<int32_t>(std::lround(resolution * kPageDownPer300));
  platform::SetAnisotropicMapping(context, window_width, window_height, across, down);
}

PrinterDevice MakePrinterDevice(std::string_view document, int32_t window_width, int32_t window_height) {
  PrinterDevice device;
  device.job = platform::PrintJob::Start(document);
  if (device.job == nullptr) RunError(235, "");
  device.context = platform::CreateDeviceContext(&device.job->Page());
  SetPageCoordinates(device.context, device.job->DotsPerInch(), window_width, window_height);
  return device;
}

void ReleasePrinterDevice(PrinterDevice& device) {
  if (device.job == nullptr) return;
  platform::DeleteContext(device.context);
  device.context = 0;
  std::unique_ptr<platform::PrintJob> job = std::move(device.job);
  job->End();
}

void EndOpenPrintJob() {
  if (!Printing.printing) return;
  Printing.printing = false;
  TargetContext = Printing.saved_target;
  MirrorContext = Printing.saved_mirror;
  PrinterDevice device{std::move(Printing.job), Printing.context};
  Printing.context = 0;
  ReleasePrinterDevice(device);
}

void StartPrintCommand() {
  LineHandled = true;
  if (Painting.open) RunError(249, "STARTPRINT");
  std::string document = kUntitledDocument;
  if (!TrimBlanks(RestOfLine).empty()) {
    ReadArgument(' ', kKindAny);
    document = StringValue.Str();
  }
  EnsureMainWindow();
  // A job still open is finished first, so its contexts are not taken for the window's.
  EndOpenPrintJob();
  PrinterDevice device = MakePrinterDevice(document, kPageUnitsAcross, kPageUnitsDown);
  Printing.saved_target = TargetContext;
  Printing.saved_mirror = MirrorContext;
  TargetContext = MirrorContext = device.context;
  Printing.context = device.context;
  Printing.job = std::move(device.job);
  Printing.printing = true;
}

void NewPageCommand() {
  LineHandled = true;
  if (!Printing.printing) RunError(120, "");
  Printing.job->NewPage();
  SetPageCoordinates(Printing.context, Printing.job->DotsPerInch(), kPageUnitsAcross, kPageUnitsDown);
  // Starting a page may reset a printer's device: the mapping and the font go back in.
  if (CurrentFont != 0) platform::SelectObject(Printing.context, CurrentFont);
}

void EndPrintCommand() {
  LineHandled = true;
  if (!Printing.printing) RunError(120, "");
  EndOpenPrintJob();
}

const ShutdownStep kPrintJobAtEnd{ShutdownPhase::EndPrintJob, "print job", EndOpenPrintJob};

}  // namespace morven
