/*
 * Decides the default print destination once, from MORVEN_PRINTER or CUPS' default, and runs
 * PrintJob. Start opens a PDF through the installed PageDriver: a hidden ".part" file in the PDF
 * directory, or a randomly named spool file in the temporary directory for a queue. End, which the
 * destructor also calls, finishes the writer. Deliver then either renames the file into place or
 * submits it and deletes the spool file. A print event is logged only when delivery succeeds.
 */
#include "platform/print/printer.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/codepage.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/posix/process/process.h"
#include "platform/print/cups_queue.h"
#include "platform/run/automation_contract.h"

namespace morven::platform {
namespace {

namespace fs = std::filesystem;

// Null until SetPageDriver; Start returns nothing while it is null.
const PageDriver* g_driver = nullptr;
int32_t g_jobs_started = 0;  // NNN of the file names: every job of the run counts

constexpr std::string_view kPdfPrefix = "pdf:";

// An empty setting means CUPS' default, or None. "none" means None. "pdf:DIR" gives a directory,
// where an empty DIR means "." and DIR is resolved through StartRelativePath and made absolute.
// Anything else is taken as a queue name, unchecked until Start.
PrintDestination ReadDestination() {
  std::string setting = EnvironmentValue("MORVEN_PRINTER");
  if (setting.empty()) {
    std::optional<std::string> queue = DefaultQueue();
    if (!queue) return PrintDestination{};
    return PrintDestination{PrintDestination::Kind::Queue, *queue};
  }
  if (setting == "none") return PrintDestination{};
  if (setting.starts_with(kPdfPrefix)) {
    std::string dir = setting.substr(kPdfPrefix.size());
    fs::path path = StartRelativePath(dir.empty() ? "." : dir);
    return PrintDestination{PrintDestination::Kind::PdfDirectory, fs::absolute(path).lexically_normal().string()};
  }
  return PrintDestination{PrintDestination::Kind::Queue, setting};
}

// The document name as a piece of a file name: '/' and control characters become
// '_', and a very long name is cut (at a character's start) to leave room for the rest.
std::string FileNamePiece(const std::string& utf8) {
  constexpr size_t kLongest = 200;
  std::string out;
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 0x20 || byte == 0x7F || c == '/' ? '_' : c);
  }
  // Backs up while the first dropped byte is a UTF-8 continuation byte (10xxxxxx), so a character
  // is never split. For example, a two-byte character in bytes 199–200 moves the cut to 199.
  if (out.size() > kLongest) {
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

std::string JobNumber(int32_t number) {
  char text[16];
  // The width is only a minimum: 7 gives "007" and 1234 gives "1234".
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

// A file of our own for a job on its way to a queue.
std::string SpoolFileName() {
  std::random_device random;
  char name[64];
  // Two random 32-bit values give 16 hex digits. temp_directory_path follows TMPDIR, with "/tmp"
  // as the fallback when it fails.
  std::snprintf(name, sizeof name, "morven-print-%08x%08x.pdf", random(), random());
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  return (dir / name).string();
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  // Errors are ignored, so a missing file is fine.
  fs::remove(path, ec);
}

}  // namespace

void SetPageDriver(const PageDriver* driver) { g_driver = driver; }

const PageDriver& CurrentPageDriver() { return *g_driver; }

const PrintDestination& DefaultPrintDestination() {
  // Read at the first call only; later changes to the environment have no effect.
  static const PrintDestination destination = ReadDestination();
  return destination;
}

std::unique_ptr<PrintJob> PrintJob::Start(std::string_view document) {
  const PrintDestination& destination = DefaultPrintDestination();
  if (destination.kind == PrintDestination::Kind::None || g_driver == nullptr) return nullptr;
  std::unique_ptr<PrintJob> job(new PrintJob);
  job->document_utf8_ = Cp1252ToUtf8(document);
  // The number is only committed once the writer has opened, so a failed start uses up no number.
  int32_t number = g_jobs_started + 1;
  PageFormat format;
  if (destination.kind == PrintDestination::Kind::PdfDirectory) {
    std::error_code ec;
    // An error here is ignored; it surfaces when open_pdf cannot create the file.
    fs::create_directories(destination.where, ec);
    std::string name = JobNumber(number) + "-" + FileNamePiece(job->document_utf8_) + ".pdf";
    job->final_file_ = (fs::path(destination.where) / name).string();
    // Written under a name of its own and renamed when complete, so the file of that
    // name is always a whole document.
    job->file_ = (fs::path(destination.where) / ("." + name + ".part")).string();
    // A leftover ".part" from an earlier run is removed, because open_pdf needs a file that does
    // not exist yet.
    RemoveFile(job->file_);
  } else {
    if (!QueueExists(destination.where)) {
      Diagnose("the printer queue %s does not exist", destination.where.c_str());
      return nullptr;
    }
    // A PDF directory keeps the A4 default with no margins; a queue supplies its own paper.
    format = QueuePageFormat(destination.where);
    job->queue_ = destination.where;
    job->file_ = SpoolFileName();
  }
  job->writer_ = g_driver->open_pdf(job->file_, format, job->document_utf8_);
  if (job->writer_ == nullptr) {
    Diagnose("cannot write the print file %s", job->file_.c_str());
    return nullptr;
  }
  job->dots_per_inch_ = format.dots_per_inch;
  g_jobs_started = number;
  return job;
}

PrintJob::~PrintJob() { End(); }

void PrintJob::NewPage() {
  if (ended_ || writer_ == nullptr) return;
  if (!writer_->NewPage()) Diagnose("cannot write the print file %s", file_.c_str());
  // Counted even when the writer failed. pages_ starts at 1 for the first page.
  ++pages_;
}

bool PrintJob::Deliver() {
  if (queue_.empty()) {
    std::error_code ec;
    // Within one directory, so the move is a POSIX rename that replaces an existing file of that
    // name.
    fs::rename(file_, final_file_, ec);
    if (ec) Diagnose("cannot write the print file %s: %s", final_file_.c_str(), ec.message().c_str());
    return !ec;
  }
  std::string reason;
  bool taken = SubmitToQueue(queue_, file_, document_utf8_, reason);
  // The spool file is removed whether or not the queue took it.
  RemoveFile(file_);
  if (!taken) Diagnose("the printer queue %s did not take the job: %s", queue_.c_str(), reason.c_str());
  return taken;
}

void PrintJob::End() {
  if (ended_ || writer_ == nullptr) return;
  // Set before finishing, so a later End, such as the destructor's after an explicit End, does
  // nothing.
  ended_ = true;
  bool written = writer_->Finish();
  writer_.reset();
  if (!written) {
    Diagnose("cannot write the print file %s", file_.c_str());
    // An incomplete file is removed, and the final name never appears.
    RemoveFile(file_);
    return;
  }
  if (!Deliver()) return;
  // Logged only after delivery succeeds, naming the final file or the queue.
  std::string destination = queue_.empty() ? final_file_ : queue_;
  LogEvent("{\"event\":\"print\",\"document\":" + JsonString(document_utf8_) + ",\"pages\":" + std::to_string(pages_) +
           ",\"destination\":" + JsonString(destination) + "}");
}

}  // namespace morven::platform
