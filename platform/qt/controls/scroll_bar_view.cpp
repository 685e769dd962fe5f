// "SCROLLBAR" as the toolkit's scroll bar. A person's action is reported as the
// request code Windows uses, and the bar goes back to the position the program set:
// the program moves it (the scroll bar rule), not the toolkit.
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/qt/controls/control_view.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"

namespace morven::platform {
namespace {

class ScrollBarView : public ControlView {
 public:
  ScrollBarView(uint32_t handle, QScrollBar* bar) : ControlView(handle, bar), bar_(bar) {
    QObject::connect(bar_, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
    QObject::connect(bar_, &QAbstractSlider::sliderReleased, this, [this] {
      ScrollBarAction(handle_, kSbThumbPosition, bar_->sliderPosition());
      Restore();
    });
  }
  void SetScrollState(int32_t minimum, int32_t maximum, int32_t position) override {
    position_ = position;
    showing_ = true;
    bar_->setRange(std::min(minimum, maximum), std::max(minimum, maximum));
    bar_->setValue(position);
    showing_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ScrollBarAction(handle_, kSbEndScroll, 0);
    return ControlView::eventFilter(watched, event);
  }

 private:
  void Action(int action) {
    if (showing_) return;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: ScrollBarAction(handle_, kSbLineDown, 0); break;
      case QAbstractSlider::SliderSingleStepSub: ScrollBarAction(handle_, kSbLineUp, 0); break;
      case QAbstractSlider::SliderPageStepAdd: ScrollBarAction(handle_, kSbPageDown, 0); break;
      case QAbstractSlider::SliderPageStepSub: ScrollBarAction(handle_, kSbPageUp, 0); break;
      case QAbstractSlider::SliderToMinimum: ScrollBarAction(handle_, kSbTop, 0); break;
      case QAbstractSlider::SliderToMaximum: ScrollBarAction(handle_, kSbBottom, 0); break;
      case QAbstractSlider::SliderMove: ScrollBarAction(handle_, kSbThumbTrack, bar_->sliderPosition()); return;
      default: return;
    }
    Restore();
  }
  // The toolkit would apply the action itself; the position stays the program's.
  void Restore() { bar_->setSliderPosition(position_); }

  QScrollBar* bar_;
  int32_t position_ = 0;
  bool showing_ = false;
};

}  // namespace

std::unique_ptr<HostView> CreateScrollBarView(WindowRecord& control, QWidget* parent) {
  auto* bar = new QScrollBar((control.style & kSbsVert) != 0 ? Qt::Vertical : Qt::Horizontal, parent);
  bar->setRange(0, 100);
  bar->setPageStep(10);
  return std::make_unique<ScrollBarView>(control.handle, bar);
}

}  // namespace morven::platform
