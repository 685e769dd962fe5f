#include "platform/print/cups_queue.h"

#include <cups/cups.h>

namespace morven::platform {
namespace {

// A destination looked up by name (nullptr: the default one), freed on leaving scope.
class Destination {
 public:
  explicit Destination(const char* name) : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr)) {}
  ~Destination() {
    if (dest_ != nullptr) cupsFreeDests(1, dest_);
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  cups_dest_t* get() const { return dest_; }

 private:
  cups_dest_t* dest_;
};

constexpr double kHundredthsOfMm = 100.0;

}  // namespace

std::optional<std::string> DefaultQueue() {
  Destination dest(nullptr);
  if (dest.get() == nullptr || dest.get()->name == nullptr) return std::nullopt;
  return std::string(dest.get()->name);
}

bool QueueExists(const std::string& queue) {
  Destination dest(queue.c_str());
  return dest.get() != nullptr;
}

PageFormat QueuePageFormat(const std::string& queue) {
  PageFormat format;
  Destination dest(queue.c_str());
  if (dest.get() == nullptr) return format;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get());
  if (info == nullptr) return format;
  cups_size_t size{};
  if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info, 0, &size) && size.width > 0 && size.length > 0) {
    format.width_mm = size.width / kHundredthsOfMm;
    format.height_mm = size.length / kHundredthsOfMm;
    format.left_mm = size.left / kHundredthsOfMm;
    format.top_mm = size.top / kHundredthsOfMm;
    format.right_mm = size.right / kHundredthsOfMm;
    format.bottom_mm = size.bottom / kHundredthsOfMm;
  }
  cupsFreeDestInfo(info);
  return format;
}

bool SubmitToQueue(const std::string& queue, const std::string& pdf_path, const std::string& title_utf8,
                   std::string& reason) {
  if (cupsPrintFile(queue.c_str(), pdf_path.c_str(), title_utf8.c_str(), 0, nullptr) != 0) return true;
  const char* why = cupsLastErrorString();
  reason = why != nullptr ? why : "unknown";
  return false;
}

}  // namespace morven::platform
