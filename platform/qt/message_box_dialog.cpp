// The message box a person answers: Qt's own box with the icon of the style and the
// buttons labelled as German Windows labels them, whatever the host's language; the
// letter after "&" chooses a button without Alt, as it does there.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/gui_app.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/dialogs/message_box.h"

namespace morven::platform {
namespace {

struct BoxButton {
  int32_t code;
  const char* label;  // UTF-8
  QMessageBox::ButtonRole role;
};

constexpr BoxButton kBoxButtons[] = {
    {kIdOk, "OK", QMessageBox::AcceptRole},
    {kIdCancel, "Abbrechen", QMessageBox::RejectRole},
    {kIdAbort, "&Abbrechen", QMessageBox::RejectRole},
    {kIdRetry, "&Wiederholen", QMessageBox::AcceptRole},
    {kIdIgnore, "&Ignorieren", QMessageBox::AcceptRole},
    {kIdYes, "&Ja", QMessageBox::YesRole},
    {kIdNo, "&Nein", QMessageBox::NoRole},
};
constexpr char kHelpLabel[] = "Hilfe";

QMessageBox::Icon IconOfStyle(uint32_t style) {
  switch (style & 0xF0) {
    case kMbIconError: return QMessageBox::Critical;
    case kMbIconQuestion: return QMessageBox::Question;
    case kMbIconWarning: return QMessageBox::Warning;
    case kMbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The window manager's frame around the runtime's windows, read off one that shows
// (none before the first: the toolkit then guesses).
QMargins WindowManagerFrame(const QWidget& except) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == &except || !top->isVisible()) continue;
    QRect inner = top->geometry(), outer = top->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  }
  return QMargins();
}

// Windows centres a message box, its frame included, on the screen; the toolkit
// would centre it on its owner or leave it to the window manager.
void CentreOnScreen(QWidget& box) {
  box.adjustSize();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QMargins frame = WindowManagerFrame(box);
  QSize outer = box.size().grownBy(frame);
  box.move(screen->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2));  // the frame's corner
}

// The box as a person sees it, not yet shown.
std::unique_ptr<QMessageBox> BuildMessageBox(std::string_view text, std::string_view caption, uint32_t style,
                                             const std::vector<int32_t>& buttons, int32_t default_button) {
  EnsureGuiApplication();
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(ToQt(caption));
  box->setText(ToQt(text));
  box->setIcon(IconOfStyle(style));
  for (int32_t code : buttons)
    for (const BoxButton& b : kBoxButtons)
      if (b.code == code) {
        QPushButton* button = box->addButton(QString::fromUtf8(b.label), b.role);
        button->setProperty("morven_code", code);
        if (code == default_button) box->setDefaultButton(button);
      }
  if ((style & kMbHelp) != 0) box->addButton(QString::fromUtf8(kHelpLabel), QMessageBox::HelpRole);
  CentreOnScreen(*box);
  return box;
}

}  // namespace

int32_t AskMessageBox(std::string_view text, std::string_view caption, uint32_t style,
                      const std::vector<int32_t>& buttons, int32_t default_button) {
  std::unique_ptr<QMessageBox> box = BuildMessageBox(text, caption, style, buttons, default_button);
  // "Hilfe" answers nothing: the box stays until another button closes it.
  do {
    box->exec();
  } while (box->clickedButton() != nullptr && box->buttonRole(box->clickedButton()) == QMessageBox::HelpRole);
  if (QAbstractButton* clicked = box->clickedButton(); clicked != nullptr && clicked->property("morven_code").isValid())
    return clicked->property("morven_code").toInt();
  // Closed with Escape or the title bar: Cancel if the box has it, else its default.
  for (int32_t b : buttons)
    if (b == kIdCancel) return b;
  return default_button;
}

}  // namespace morven::platform
