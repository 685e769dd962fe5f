// The drivers that stand for the host: the window driver (with the display), and the
// desktop of other programs.
#include "platform/posix/host/diagnostics.h"
#include "platform/posix/process/process.h"
#include "platform/user/host_desktop.h"
#include "platform/user/window_driver.h"
#include "platform/user/windows/window.h"

namespace morven::platform {
namespace {

// Until the toolkit installs itself there is no host to show windows: host events
// are none, and asking for a window or a dialog is a fault of the runtime.
[[noreturn]] void NoHost() {
  Diagnose("internal error: a window before the window driver was installed");
  ExitProcessNow(3);
}
const WindowDriver kNoHost{
    [](WindowRecord&) -> std::unique_ptr<HostView> { NoHost(); },
    []() { return DisplayInfo{}; },
    []() {},
    [](int32_t) {},
    [](std::string_view, std::string_view, uint32_t, const std::vector<int32_t>&, int32_t) -> int32_t { NoHost(); },
    [](FileDialogKind, std::string_view, std::string_view, std::string_view,
       std::function<void(std::optional<std::string>)>) { NoHost(); },
    []() {},
    [](uint32_t, uint32_t, int32_t, int32_t) -> std::optional<uint32_t> { NoHost(); },
    [](bool) {},
    [](int) {},
};

const WindowDriver* g_driver = &kNoHost;

}  // namespace

void SetWindowDriver(const WindowDriver* driver) { g_driver = driver != nullptr ? driver : &kNoHost; }

const WindowDriver& CurrentWindowDriver() { return *g_driver; }

int32_t DisplayWidth() { return g_driver->display().width; }
int32_t DisplayHeight() { return g_driver->display().height; }
int32_t DisplayBitsPerPixel() { return g_driver->display().bits; }

namespace {

const HostDesktop* g_desktop = nullptr;

}  // namespace

void SetHostDesktop(const HostDesktop* desktop) { g_desktop = desktop; }

const HostDesktop* CurrentHostDesktop() { return g_desktop; }

}  // namespace morven::platform
