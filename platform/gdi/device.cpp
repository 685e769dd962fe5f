#include "platform/gdi/device.h"

#include "platform/posix/diagnostics.h"
#include "platform/posix/process.h"

namespace morven::platform {
namespace {

// Before the toolkit installs itself nothing can be drawn: asking for a picture then
// is a fault of the runtime, reported as such.
[[noreturn]] void NoDriver() {
  Diagnose("internal error: drawing before the display driver was installed");
  ExitProcessNow(3);
}
std::unique_ptr<Device> NoPicture(int32_t, int32_t) { NoDriver(); }
int32_t NoAscent(const FontSpec&) { NoDriver(); }
constexpr DeviceDriver kNoDriver{NoPicture, NoAscent};

const DeviceDriver* g_driver = &kNoDriver;

}  // namespace

void SetDeviceDriver(const DeviceDriver* driver) { g_driver = driver != nullptr ? driver : &kNoDriver; }

const DeviceDriver& CurrentDeviceDriver() { return *g_driver; }

}  // namespace morven::platform
