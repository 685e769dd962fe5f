// "BUTTON" as the toolkit's push button, check box, radio button or group box. The
// check state is the window manager's: a person's click asks it, and it answers by
// setting what the widget shows.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/controls/control_view.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/input/keys.h"

namespace morven::platform {
namespace {

class ButtonView : public ControlView {
 public:
  ButtonView(uint32_t handle, QAbstractButton* button) : ControlView(handle, button), button_(button) {
    QObject::connect(button_, &QAbstractButton::clicked, this, [this] {
      // Undo the toolkit's own toggle; the window manager decides the new state.
      WindowRecord* w = FindWindowRecord(handle_);
      if (w != nullptr) SetCheck(w->control.check);
      ClickButton(handle_);
    });
  }
  void SetControlText(std::string_view cp1252) override { button_->setText(ToQt(cp1252)); }
  // The arrow keys move within the button's group, as the dialog manager does it.
  bool RoutesKey(uint8_t vk) const override {
    return ControlView::RoutesKey(vk) || vk == kVkLeft || vk == kVkRight || vk == kVkUp || vk == kVkDown;
  }
  void SetCheck(int32_t state) override {
    if (auto* box = qobject_cast<QCheckBox*>(button_))
      box->setCheckState(state == 2 ? Qt::PartiallyChecked : (state == 1 ? Qt::Checked : Qt::Unchecked));
    else button_->setChecked(state != 0);
  }

 private:
  QAbstractButton* button_;
};

class GroupBoxView : public ControlView {
 public:
  GroupBoxView(uint32_t handle, QGroupBox* box) : ControlView(handle, box), box_(box) {}
  void SetControlText(std::string_view cp1252) override { box_->setTitle(ToQt(cp1252)); }

 private:
  QGroupBox* box_;
};

}  // namespace

std::unique_ptr<HostView> CreateButtonView(WindowRecord& control, QWidget* parent) {
  uint32_t type = control.style & kBsTypeMask;
  QString text = ToQt(control.text);
  if (type == kBsGroupBox) {
    auto* box = new QGroupBox(text, parent);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return std::make_unique<GroupBoxView>(control.handle, box);
  }
  QAbstractButton* button = nullptr;
  if (type == kBsRadioButton || type == kBsAutoRadioButton) {
    auto* radio = new QRadioButton(text, parent);
    radio->setAutoExclusive(false);  // the group is the window manager's
    button = radio;
  } else if (type == kBsPushButton || type == kBsDefPushButton) {
    auto* push = new QPushButton(text, parent);
    push->setDefault(type == kBsDefPushButton);
    push->setAutoDefault(false);
    button = push;
  } else {
    auto* box = new QCheckBox(text, parent);
    box->setTristate(type == kBs3State || type == kBsAuto3State);
    button = box;
  }
  return std::make_unique<ButtonView>(control.handle, button);
}

}  // namespace morven::platform
