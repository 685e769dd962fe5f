// The message box a person answers: Qt's own box with the buttons and icon of the style.
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/gui_app.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/message_box.h"

namespace morven::platform {

int32_t AskMessageBox(std::string_view text, std::string_view caption, uint32_t style,
                      const std::vector<int32_t>& buttons, int32_t default_button) {
  EnsureGuiApplication();
  QMessageBox box;
  box.setWindowTitle(ToQt(caption));
  box.setText(ToQt(text));
  switch (style & 0xF0) {
    case kMbIconError: box.setIcon(QMessageBox::Critical); break;
    case kMbIconQuestion: box.setIcon(QMessageBox::Question); break;
    case kMbIconWarning: box.setIcon(QMessageBox::Warning); break;
    case kMbIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  static const std::pair<int32_t, QMessageBox::StandardButton> kQtButtons[] = {
      {kIdOk, QMessageBox::Ok},         {kIdCancel, QMessageBox::Cancel}, {kIdAbort, QMessageBox::Abort},
      {kIdRetry, QMessageBox::Retry},   {kIdIgnore, QMessageBox::Ignore}, {kIdYes, QMessageBox::Yes},
      {kIdNo, QMessageBox::No}};
  for (int32_t b : buttons)
    for (const auto& [code, qt] : kQtButtons)
      if (code == b) {
        QPushButton* button = box.addButton(qt);
        if (b == default_button) box.setDefaultButton(button);
      }
  int result = box.exec();
  for (const auto& [code, qt] : kQtButtons)
    if (result == qt) return code;
  // Closed with Escape or the title bar: Cancel if the box has it, else its default.
  for (int32_t b : buttons)
    if (b == kIdCancel) return b;
  return default_button;
}

}  // namespace morven::platform
