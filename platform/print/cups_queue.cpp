/*
 * Answers questions about CUPS queues and submits jobs to them through the lazily loaded libcups.
 * When the library is missing, each function backs off quietly: nothing, false, or the default A4
 * PageFormat. A lookup goes through Destination, which frees the result of cupsGetNamedDest on
 * every return path. QueuePageFormat turns CUPS' hundredths of millimetres into the millimetres of
 * PageFormat.
 */
#include "platform/print/cups_queue.h"

#include "platform/print/cups_api.h"

namespace morven::platform {
namespace {

// A destination looked up by name (nullptr: the default one), freed on leaving scope.
class Destination {
 public:
  // The lookup runs here. A null name asks for the default destination. A null dest_ (no such
  // destination, or no scheduler) is kept and shows through get().
  Destination(const cups::EntryPoints& lib, const char* name)
      : lib_(lib), dest_(lib.cupsGetNamedDest(cups::kDefaultServer, name, nullptr)) {}
  ~Destination() {
    if (dest_ != nullptr) lib_.cupsFreeDests(1, dest_);
  }
  // Copying is deleted so that the destination is freed only once.
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  cups::Dest* get() const { return dest_; }

 private:
  const cups::EntryPoints& lib_;
  cups::Dest* dest_;
};

constexpr double kHundredthsOfMm = 100.0;

}  // namespace

std::optional<std::string> DefaultQueue() {
  const cups::EntryPoints* lib = cups::Library();
  if (lib == nullptr) return std::nullopt;
  Destination dest(*lib, nullptr);
  // A destination without a name counts as no default at all.
  if (dest.get() == nullptr || dest.get()->name == nullptr) return std::nullopt;
  return std::string(dest.get()->name);
}

bool QueueExists(const std::string& queue) {
  const cups::EntryPoints* lib = cups::Library();
  if (lib == nullptr) return false;
  Destination dest(*lib, queue.c_str());
  return dest.get() != nullptr;
}

PageFormat QueuePageFormat(const std::string& queue) {
  PageFormat format;
  const cups::EntryPoints* lib = cups::Library();
  if (lib == nullptr) return format;
  Destination dest(*lib, queue.c_str());
  if (dest.get() == nullptr) return format;
  cups::DestInfo* info = lib->cupsCopyDestInfo(cups::kDefaultServer, dest.get());
  if (info == nullptr) return format;
  cups::Size size{};
  // The size is taken only when the call reports success (nonzero) and gives a positive paper. For
  // example, width 21000 becomes 210.0 mm. Otherwise the format keeps its A4 default.
  if (lib->cupsGetDestMediaDefault(cups::kDefaultServer, dest.get(), info, 0, &size) && size.width > 0 &&
      size.length > 0) {
    format.width_mm = size.width / kHundredthsOfMm;
    format.height_mm = size.length / kHundredthsOfMm;
    format.left_mm = size.left / kHundredthsOfMm;
    format.top_mm = size.top / kHundredthsOfMm;
    format.right_mm = size.right / kHundredthsOfMm;
    format.bottom_mm = size.bottom / kHundredthsOfMm;
  }
  // This is reached only with a non-null info, whether or not the media call succeeded.
  lib->cupsFreeDestInfo(info);
  return format;
}

bool SubmitToQueue(const std::string& queue, const std::string& pdf_path, const std::string& title_utf8,
                   std::string& reason) {
  const cups::EntryPoints* lib = cups::Library();
  if (lib == nullptr) {
    reason = "CUPS' library is not loaded";
    return false;
  }
  // cupsPrintFile returns the new job's ID, and 0 when the job was refused. Only then is the
  // reason read.
  if (lib->cupsPrintFile(queue.c_str(), pdf_path.c_str(), title_utf8.c_str(), 0, nullptr) != 0) return true;
  const char* why = lib->cupsLastErrorString();
  // A null error string becomes "unknown".
  reason = why != nullptr ? why : "unknown";
  return false;
}

}  // namespace morven::platform
