#include "platform/gdi/device.h"

#include <tuple>

#include "platform/posix/host/diagnostics.h"
#include "platform/posix/process/process.h"

namespace morven::platform {
namespace {

// Before the toolkit installs itself nothing can be drawn: asking for a picture then
// is a fault of the runtime, reported as such.
[[noreturn]] void NoDriver() {
  Diagnose("internal error: drawing before the display driver was installed");
  ExitProcessNow(3);
}
std::unique_ptr<Device> NoPicture(int32_t, int32_t) { NoDriver(); }
FontMeasures NoMeasures(const FontSpec&) { NoDriver(); }
int32_t NoWidth(const FontSpec&, const std::u32string&) { NoDriver(); }
std::vector<std::string> NoFamilies() { NoDriver(); }
bool NoFamily(const std::string&) { NoDriver(); }
std::unique_ptr<Device> NoPixels(const PixelPicture&) { NoDriver(); }
constexpr DeviceDriver kNoDriver{NoPicture, NoPicture, NoMeasures, NoWidth, NoFamilies, NoFamily, NoPixels};

const DeviceDriver* g_driver = &kNoDriver;

}  // namespace

bool FontSpec::operator<(const FontSpec& o) const {
  return std::tie(family, pixel_size, fixed_pitch, bold, italic, underline, stretch) <
         std::tie(o.family, o.pixel_size, o.fixed_pitch, o.bold, o.italic, o.underline, o.stretch);
}

void SetDeviceDriver(const DeviceDriver* driver) { g_driver = driver != nullptr ? driver : &kNoDriver; }

const DeviceDriver& CurrentDeviceDriver() { return *g_driver; }

}  // namespace morven::platform
