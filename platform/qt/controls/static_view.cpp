// "STATIC" as a label: left-aligned text from the top, wrapped at the edge; its
// mnemonic letter underlined where the desktop's style shows keyboard cues.
#include <QLabel>
#include <QStyle>

#include "platform/qt/controls/control_view.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/controls/mnemonic.h"

namespace morven::platform {
namespace {

QString Escaped(std::string_view cp1252) { return ToQt(cp1252).toHtmlEscaped().replace('\n', "<br>"); }

class StaticView : public ControlView {
 public:
  StaticView(uint32_t handle, QLabel* label, bool mnemonics)
      : ControlView(handle, label), label_(label), mnemonics_(mnemonics) {}
  void SetControlText(std::string_view cp1252) override {
    int underlined = -1;
    const std::string shown = mnemonics_ ? WithoutPrefixes(cp1252, underlined) : std::string(cp1252);
    const bool cues = label_->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, label_) != 0;
    if (underlined < 0 || !cues) {
      label_->setTextFormat(Qt::PlainText);
      label_->setText(ToQt(shown));
      return;
    }
    // The text as rich text only for the underline; blanks and line breaks stay as written.
    const std::string_view text(shown);
    const auto at = static_cast<size_t>(underlined);
    label_->setTextFormat(Qt::RichText);
    label_->setText(QStringLiteral("<span style=\"white-space:pre-wrap\">") + Escaped(text.substr(0, at)) +
                    QStringLiteral("<u>") + Escaped(text.substr(at, 1)) + QStringLiteral("</u>") +
                    Escaped(text.substr(at + 1)) + QStringLiteral("</span>"));
  }

 private:
  QLabel* label_;
  bool mnemonics_;
};

}  // namespace

std::unique_ptr<HostView> CreateStaticView(WindowRecord& control, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  label->setFocusPolicy(Qt::NoFocus);
  auto view = std::make_unique<StaticView>(control.handle, label, ShowsMnemonics(control));
  view->SetControlText(control.text);
  return view;
}

}  // namespace morven::platform
