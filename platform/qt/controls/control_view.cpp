#include "platform/qt/controls/control_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>
#include <algorithm>

#include "platform/gdi/objects.h"
#include "platform/qt/image_device.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/windows/window.h"

namespace morven::platform {
namespace {

constexpr char kClientTop[] = "morven_client_top";

}  // namespace

int32_t ClientTopOf(const QWidget* parent) { return parent != nullptr ? parent->property(kClientTop).toInt() : 0; }

ControlView::ControlView(uint32_t handle, QWidget* widget) : handle_(handle), widget_(widget) {
  // Focus moves by the program and by the dialog keys of the window manager, never by
  // the toolkit's own Tab chain; a click still focuses the control.
  widget_->setFocusPolicy(Qt::ClickFocus);
  Watch(widget_);
}

ControlView::~ControlView() {
  widget_->hide();
  widget_->deleteLater();
}

void ControlView::Watch(QWidget* part) { part->installEventFilter(this); }

void ControlView::Place() {
  WindowRecord* w = FindWindowRecord(handle_);
  if (w == nullptr) return;
  // No larger than the display, as the window it sits in (host_widget.cpp).
  widget_->setGeometry(w->rect.left, w->rect.top + ClientTopOf(widget_->parentWidget()),
                       std::clamp(w->rect.Width(), 0, std::max(DisplayWidth(), 0)),
                       std::clamp(w->rect.Height(), 0, std::max(DisplayHeight(), 0)));
}

namespace {

// What a program drew on a control, over the control's widget; clear elsewhere, and
// the mouse goes through it to the widget.
class CanvasOverlay : public QWidget {
 public:
  CanvasOverlay(QWidget* control, const ImageDevice& canvas) : QWidget(control), canvas_(canvas) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    control->installEventFilter(this);
    Fit();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.Image());
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) Fit();
    return false;
  }

 private:
  void Fit() {
    setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    raise();
  }
  const ImageDevice& canvas_;
};

}  // namespace

void ControlView::ShowCanvas() {
  WindowRecord* w = FindWindowRecord(handle_);
  if (w == nullptr || canvas_ != nullptr) return;
  auto& canvas = static_cast<ImageDevice&>(*w->surface);
  canvas_ = new CanvasOverlay(widget_, canvas);
  canvas.ShowIn(canvas_);
  canvas_->show();
}

void ControlView::Show(int32_t show_state) {
  widget_->setVisible(show_state != kSwHide && show_state != kSwShowMinimized);
}

void ControlView::SetFont(uint32_t font) {
  if (auto* f = FindObjectOf<FontObject>(font, HandleKind::Font)) widget_->setFont(RealisedFont(f->spec));
  else widget_->setFont(QFont());
}

void ControlView::TakeFocus() {
  taking_focus_ = true;
  widget_->setFocus(Qt::OtherFocusReason);
  taking_focus_ = false;
}

std::unique_ptr<Device> ControlView::Picture() const {
  return std::make_unique<ImageDevice>(widget_->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

bool ControlView::RoutesKey(uint8_t vk) const { return vk == kVkTab || vk == kVkReturn || vk == kVkEscape; }

namespace {

bool IsModifier(uint8_t vk) { return vk == kVkShift || vk == kVkControl || vk == kVkMenu; }

}  // namespace

bool ControlView::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* e = static_cast<QKeyEvent*>(event);
    bool down = event->type() == QEvent::KeyPress;
    uint8_t vk = VirtualKeyOf(*e);
    // The modifiers' state counts for the keys routed below (Shift+Tab goes back). The
    // key itself stops here: a widget ignores it, and passed on to the window it would
    // wait in the runtime's queue and draw the keys after it in behind it.
    if (IsModifier(vk)) {
      if (down) NoteKeyDown(vk);
      else NoteKeyUp(vk);
      return true;
    }
    // Once a key waits in the runtime's queue, the keys after it wait behind it, so
    // that they reach the window it leaves the focus to (Tab, then typing). Alt+letter
    // that no menu title took is a system character for the dialog manager's mnemonics:
    // it never types into the widget.
    const bool alt_letter = (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier &&
                            !e->text().isEmpty() && e->text().at(0).isPrint();
    if (!KeyboardInputQueued() && !alt_letter && vk != kVkF10 &&
        (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier) || !RoutesKey(vk)))
      return false;
    PostKeyMessage(handle_, *e, down);
    return true;
  }
  if (event->type() == QEvent::FocusIn && !taking_focus_) NoteHostFocus(handle_);
  if (event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    QPoint at = widget_->mapFromGlobal(e->globalPosition().toPoint());
    NoteChildMouseDown(handle_, e->button() == Qt::RightButton ? kWmRButtonDown : kWmLButtonDown, at.x(), at.y());
  }
  return false;
}

std::unique_ptr<HostView> CreateControlView(WindowRecord& control, QWidget* parent) {
  using Factory = std::unique_ptr<HostView> (*)(WindowRecord&, QWidget*);
  static const std::pair<WidgetKind, Factory> kFactories[] = {
      {WidgetKind::Button, CreateButtonView},  {WidgetKind::Static, CreateStaticView},
      {WidgetKind::Edit, CreateEditView},      {WidgetKind::ListBox, CreateListView},
      {WidgetKind::ComboBox, CreateComboView}, {WidgetKind::ScrollBar, CreateScrollBarView},
  };
  for (const auto& [kind, factory] : kFactories)
    if (kind == control.window_class->widget) return factory(control, parent);
  return nullptr;
}

}  // namespace morven::platform
