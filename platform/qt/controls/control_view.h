#pragma once
// The view of a standard control: a real toolkit widget inside its parent's widget, at
// the control's client coordinates. A person's focus and mouse presses on it are told
// to the window manager; each kind (one file each) adds what it shows and reports.
#include <QObject>
#include <QWidget>
#include <memory>

#include "platform/qt/qt_driver.h"
#include "platform/user/window_driver.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {

class ControlView : public QObject, public HostView {
 public:
  ControlView(uint32_t handle, QWidget* widget);
  ~ControlView() override;

  void SetTitle(std::string_view) override {}
  void Place() override;
  void Show(int32_t show_state) override;
  void Raise() override { widget_->raise(); }
  void Lower() override { widget_->lower(); }
  void SetTopMost(bool) override {}
  void Activate() override {}
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetPointer(Pointer pointer) override { widget_->setCursor(CursorOf(pointer)); }
  void SetFont(uint32_t font) override;
  void TakeFocus() override;
  void ShowCanvas() override;
  // The control as it shows, its border included.
  std::unique_ptr<Device> Picture() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Whether a key goes through the runtime's message queue rather than to the widget:
  // on Windows the dialog manager sees Tab, Enter and Escape before the control does.
  virtual bool RoutesKey(uint8_t vk) const;
  // Watches a widget inside the control too (the viewport of a list, say).
  void Watch(QWidget* part);

  uint32_t handle_;
  QWidget* widget_;
  QWidget* canvas_ = nullptr;  // a child of widget_, gone with it
  bool taking_focus_ = false;
};

// The view of a new control of the record's kind.
std::unique_ptr<HostView> CreateControlView(WindowRecord& control, QWidget* parent);

// Each kind's view (one file each).
std::unique_ptr<HostView> CreateButtonView(WindowRecord& control, QWidget* parent);
std::unique_ptr<HostView> CreateStaticView(WindowRecord& control, QWidget* parent);
std::unique_ptr<HostView> CreateEditView(WindowRecord& control, QWidget* parent);
std::unique_ptr<HostView> CreateListView(WindowRecord& control, QWidget* parent);
std::unique_ptr<HostView> CreateComboView(WindowRecord& control, QWidget* parent);
std::unique_ptr<HostView> CreateScrollBarView(WindowRecord& control, QWidget* parent);

// The vertical offset of a parent's client area inside its widget (its menu bar).
int32_t ClientTopOf(const QWidget* parent);

}  // namespace morven::platform
