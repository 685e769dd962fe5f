#include "platform/toolkit/toolkit_loader.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/automation_drivers.h"
#include "platform/gdi/device.h"
#include "platform/host_start.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/posix/process/dynamic_library.h"
#include "platform/posix/process/process.h"
#include "platform/posix/process/signals.h"
#include "platform/print/page_writer.h"
#include "platform/run/run_end.h"
#include "platform/toolkit/embedded_toolkit.h"
#include "platform/user/clipboard.h"
#include "platform/user/host_desktop.h"
#include "platform/user/window_driver.h"

namespace morven::platform {
namespace {

int g_argc = 0;
char** g_argv = nullptr;
bool g_loaded = false;
bool g_failed = false;  // the module could not be loaded: the run is ending

// Descriptors whose readability ends a wait for host events, asked for before the
// toolkit was there: handed to it when it comes.
std::vector<int> g_watched;

// ---- The stand-ins: each call that needs the host loads the toolkit and goes on ----

// Loads the toolkit for a call that cannot go on without it. After a failed load the
// run is ending; a step of its shutdown that still needs the host ends the process
// here rather than asking the stand-in again.
void NeedToolkit() {
  LoadToolkit();
  if (!g_failed) return;
  Diagnose("the toolkit is not loaded: the run ends");
  ExitProcessNow(3);
}

// The toolkit's clipboard and desktop once it is loaded; nullptr where it has none.
const HostClipboard* LoadedClipboard() {
  NeedToolkit();
  return CurrentHostClipboard();
}

const HostDesktop* LoadedDesktop() {
  NeedToolkit();
  return CurrentHostDesktop();
}

const WindowDriver kWindowStandIn{
    [](WindowRecord& window) {
      NeedToolkit();
      return CurrentWindowDriver().create_view(window);
    },
    [] {
      NeedToolkit();
      return CurrentWindowDriver().display();
    },
    // Without the toolkit there are no host events to deliver.
    [] {},
    [](int32_t milliseconds) {
      // Nothing can arrive from a host that is not there but what the watched
      // descriptors and the end signals bring.
      WaitForReadableOrEndSignal(g_watched, milliseconds);
      EndRunIfSignalled();
    },
    [](std::string_view text, std::string_view caption, uint32_t style, const std::vector<int32_t>& buttons,
       int32_t default_button) {
      NeedToolkit();
      return CurrentWindowDriver().ask_message_box(text, caption, style, buttons, default_button);
    },
    [](FileDialogKind kind, std::string_view title_utf8, std::string_view filter, std::string_view initial_host_path,
       std::function<void(std::optional<std::string>)> done) {
      NeedToolkit();
      CurrentWindowDriver().open_file_dialog(kind, title_utf8, filter, initial_host_path, std::move(done));
    },
    // No dialog can be open before the toolkit is.
    [] {},
    [](uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y) {
      NeedToolkit();
      return CurrentWindowDriver().ask_popup_menu(menu, window, client_x, client_y);
    },
    [](bool visible) {
      NeedToolkit();
      CurrentWindowDriver().show_pointer(visible);
    },
    [](int fd) { g_watched.push_back(fd); },
};

const DeviceDriver kDeviceStandIn{
    [](int32_t width, int32_t height) {
      NeedToolkit();
      return CurrentDeviceDriver().create_picture(width, height);
    },
    [](int32_t width, int32_t height) {
      NeedToolkit();
      return CurrentDeviceDriver().create_canvas(width, height);
    },
    [](const FontSpec& font) {
      NeedToolkit();
      return CurrentDeviceDriver().font_measures(font);
    },
    [](const FontSpec& font, const std::u32string& text) {
      NeedToolkit();
      return CurrentDeviceDriver().text_width(font, text);
    },
    [] {
      NeedToolkit();
      return CurrentDeviceDriver().font_families();
    },
    [](const std::string& family) {
      NeedToolkit();
      return CurrentDeviceDriver().has_family(family);
    },
    [](const PixelPicture& pixels) {
      NeedToolkit();
      return CurrentDeviceDriver().picture_from_pixels(pixels);
    },
};

const PageDriver kPageStandIn{
    [](const std::string& host_path, const PageFormat& format, const std::string& title_utf8) {
      NeedToolkit();
      return CurrentPageDriver().open_pdf(host_path, format, title_utf8);
    },
};

// The desktop's clipboard and the other programs' windows: the toolkit decides whether
// there are any (there are none on a desktop without X, and none headless).
const HostClipboard kClipboardStandIn{
    [] {
      if (const HostClipboard* host = LoadedClipboard()) host->clear();
    },
    [](const std::string& utf8) {
      if (const HostClipboard* host = LoadedClipboard()) host->set_text(utf8);
    },
    []() -> std::optional<std::string> {
      const HostClipboard* host = LoadedClipboard();
      return host != nullptr ? host->text() : std::nullopt;
    },
    [](const PixelPicture& picture) {
      if (const HostClipboard* host = LoadedClipboard()) host->set_picture(picture);
    },
    []() -> std::optional<PixelPicture> {
      const HostClipboard* host = LoadedClipboard();
      return host != nullptr ? host->picture() : std::nullopt;
    },
};

const HostDesktop kDesktopStandIn{
    [] {
      const HostDesktop* host = LoadedDesktop();
      return host != nullptr ? host->top_level_windows() : std::vector<HostTopLevel>{};
    },
    [](uint64_t id) {
      const HostDesktop* host = LoadedDesktop();
      return host != nullptr && host->window_exists(id);
    },
    [](uint64_t id) {
      const HostDesktop* host = LoadedDesktop();
      return host != nullptr ? host->window_title(id) : std::string();
    },
    [](uint64_t id) {
      const HostDesktop* host = LoadedDesktop();
      return host != nullptr && host->activate(id);
    },
    [] {
      const HostDesktop* host = LoadedDesktop();
      return host != nullptr && host->focus_elsewhere();
    },
    [](uint8_t vk, bool release, int32_t character) {
      if (const HostDesktop* host = LoadedDesktop()) host->key_event(vk, release, character);
    },
    // Before the toolkit nobody typed on the host's keyboard: it is as it was.
    [] {},
};

}  // namespace

void InitGui(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
  SetWindowDriver(&kWindowStandIn);
  SetDeviceDriver(&kDeviceStandIn);
  SetPageDriver(&kPageStandIn);
  SetHostClipboard(&kClipboardStandIn);
  SetHostDesktop(&kDesktopStandIn);
  InstallAutomationDrivers();
}

void LoadToolkit() {
  if (g_loaded) return;
  g_loaded = true;
  void* module = OpenLibraryFromBytes("morven-toolkit", EmbeddedToolkitModule());
  auto start =
      module != nullptr ? reinterpret_cast<ToolkitStart>(LibraryFunction(module, kToolkitStartSymbol)) : nullptr;
  if (start == nullptr) {
    g_failed = true;
    std::string reason =
        module != nullptr ? std::string("the module has no entry point ") + kToolkitStartSymbol : LibraryFailure();
    Diagnose("the toolkit cannot be loaded: %s", reason.c_str());
    // The run's own clipboard, and no desktop of other programs, for its shutdown.
    SetHostClipboard(nullptr);
    SetHostDesktop(nullptr);
    AbortRun(3);
  }
  start(g_argc, g_argv);
  for (int fd : g_watched) CurrentWindowDriver().watch_readable(fd);
  // The automation's drivers stand in front of the toolkit's, as they stood in front
  // of the stand-ins.
  InstallAutomationDrivers();
}

}  // namespace morven::platform
