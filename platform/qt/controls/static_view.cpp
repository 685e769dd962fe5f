// "STATIC" as a label: left-aligned text from the top, wrapped at the edge.
#include <QLabel>

#include "platform/qt/controls/control_view.h"
#include "platform/qt/qt_driver.h"

namespace morven::platform {
namespace {

class StaticView : public ControlView {
 public:
  StaticView(uint32_t handle, QLabel* label) : ControlView(handle, label), label_(label) {}
  void SetControlText(std::string_view cp1252) override { label_->setText(ToQt(cp1252)); }

 private:
  QLabel* label_;
};

}  // namespace

std::unique_ptr<HostView> CreateStaticView(WindowRecord& control, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  label->setFocusPolicy(Qt::NoFocus);
  auto view = std::make_unique<StaticView>(control.handle, label);
  view->SetControlText(control.text);
  return view;
}

}  // namespace morven::platform
