#pragma once
// The host side of windows: the toolkit implements these and installs itself at start
// (platform/qt/). Window management itself — the tree, classes, z-order, focus,
// painting and messages — stays in platform/user/ and knows no toolkit.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device.h"
#include "platform/user/input/pointer.h"

namespace morven::platform {

struct WindowRecord;

// What the host shows of one window.
class HostView {
 public:
  virtual ~HostView() = default;
  virtual void SetTitle(std::string_view cp1252) = 0;
  // Applies the window's rectangle and client size after they changed.
  virtual void Place() = 0;
  // Shows the window in a show state (kSwHide, kSwShowNormal, kSwShowMinimized).
  virtual void Show(int32_t show_state) = 0;
  virtual void Raise() = 0;
  virtual void Lower() = 0;
  virtual void SetTopMost(bool topmost) = 0;
  virtual void Activate() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetPointer(Pointer pointer) = 0;
  virtual void SetIcon(const IconPicture& icon) {}
  // A control shows its canvas (the record's surface) over its widget.
  virtual void ShowCanvas() {}
  // Shows the window's menu bar as its data (menu.h) now is; none without one.
  virtual void ShowMenu() {}
  // Keyboard menu mode, as F10 enters it: the first title of the menu bar highlighted,
  // the arrows, letters, Enter and Escape working from there.
  virtual void EnterMenuMode() {}

  // What the standard controls show. A view of another kind ignores these.
  virtual void SetControlText(std::string_view cp1252) {}
  virtual void SetCheck(int32_t state) {}
  virtual void InsertItem(int32_t index, std::string_view cp1252) {}
  virtual void RemoveItem(int32_t index) {}
  virtual void ClearItems() {}
  virtual void SelectItem(int32_t index) {}  // -1: none
  virtual void SetScrollState(int32_t minimum, int32_t maximum, int32_t position) {}
  virtual void SetEditSelection(int32_t start, int32_t end) {}
  virtual void SetTextLimit(int32_t limit) {}
  virtual void SetFont(uint32_t font) {}
  // A list's item under a point of the control (its own coordinates), or -1.
  virtual int32_t ItemAt(int32_t x, int32_t y) const { return -1; }
  // An edit field: the character boundary nearest a point of the control (its own
  // coordinates) as its font lays the text out, the end of a line for a point behind
  // it; counted in characters, a line break as one. -1 for a view of another kind.
  virtual int32_t CaretAt(int32_t x, int32_t y) const { return -1; }
  // A combo box: the height of its selection field in its font, the height of one item
  // of its list, and the height its dropped-down list may take (the created height).
  virtual int32_t FieldHeight() const { return 0; }
  virtual int32_t ItemHeight() const { return 0; }
  virtual void SetDroppedHeight(int32_t height) {}
  // The host's keyboard focus goes to this view.
  virtual void TakeFocus() {}
  // The picture of the view and everything in it, for snapshots.
  virtual std::unique_ptr<Device> Picture() const { return nullptr; }
};

struct DisplayInfo {
  int32_t width = 1024, height = 768, bits = 24;
};

enum class FileDialogKind { Open, Save, Folder };

struct WindowDriver {
  // The view of a new window (its record is complete but for the view).
  std::unique_ptr<HostView> (*create_view)(WindowRecord& window);
  DisplayInfo (*display)();
  // Lets the host deliver its events.
  void (*process_events)();
  // Waits until the host has events (and delivers them), or until the milliseconds
  // have passed; a negative time waits for events only.
  void (*wait_for_events)(int32_t milliseconds);
  // A message box a person answers: the code of the chosen button, buttons in order.
  int32_t (*ask_message_box)(std::string_view text, std::string_view caption, uint32_t style,
                             const std::vector<int32_t>& buttons, int32_t default_button);
  // Opens a file-open, file-save or folder dialog a person answers, starting at the
  // host path (UTF-8; empty: anywhere) with Windows' filter, and returns at once; the
  // toolkit calls `done` with the chosen host path, or nothing, when it closes.
  void (*open_file_dialog)(FileDialogKind kind, std::string_view title_utf8, std::string_view filter,
                           std::string_view initial_host_path, std::function<void(std::optional<std::string>)> done);
  // Cancels the open file dialog (its `done` is called).
  void (*cancel_file_dialog)();
  // A pop-up menu a person answers, shown at the window's client point: the chosen
  // item's identifier, or nothing when dismissed.
  std::optional<uint32_t> (*ask_popup_menu)(uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y);
  // Shows or hides the mouse pointer over the runtime's windows.
  void (*show_pointer)(bool visible);
  // From now on a wait for host events also ends when the descriptor is readable (the
  // link to other runtimes); what is readable is taken by whoever owns it.
  void (*watch_readable)(int fd);
};

void SetWindowDriver(const WindowDriver* driver);
const WindowDriver& CurrentWindowDriver();

}  // namespace morven::platform
