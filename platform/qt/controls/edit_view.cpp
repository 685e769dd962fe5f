// "EDIT" as a line edit (single-line, password) or a plain text edit (multi-line).
// What a person types is handed to the window manager as the field's new contents;
// contents set by the program are shown without being reported back.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "platform/codepage.h"
#include "platform/qt/controls/control_view.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/control_messages.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/input/keys.h"

namespace morven::platform {
namespace {

// Lines are CR LF in the field's contents and LF in the widget.
QString ToWidget(std::string_view cp1252) {
  QString text = ToQt(cp1252);
  text.replace("\r\n", "\n");
  return text;
}

std::string FromWidget(const QString& text) {
  QString lines = text;
  lines.replace("\n", "\r\n");
  std::string out;
  Utf8ToCp1252(lines.toStdString(), out);
  return out;
}

class LineEditView : public ControlView {
 public:
  LineEditView(uint32_t handle, QLineEdit* edit) : ControlView(handle, edit), edit_(edit) {
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
      ReplaceEditText(handle_, FromWidget(text));
      NoteSelection();
    });
    QObject::connect(edit_, &QLineEdit::cursorPositionChanged, this, [this] { NoteSelection(); });
    QObject::connect(edit_, &QLineEdit::selectionChanged, this, [this] { NoteSelection(); });
  }
  // The widget goes with the control view below this one and tells of its caret as it
  // goes: nothing of this view may hear it.
  ~LineEditView() override { QObject::disconnect(edit_, nullptr, this, nullptr); }
  void SetControlText(std::string_view cp1252) override {
    QString text = ToWidget(cp1252);
    if (edit_->text() == text) return;
    showing_ = true;  // the program's text: its caret is the window manager's to say
    edit_->setText(text);
    showing_ = false;
  }
  void SetEditSelection(int32_t start, int32_t end) override { edit_->setSelection(start, end - start); }
  int32_t CaretAt(int32_t x, int32_t y) const override { return edit_->cursorPositionAt(QPoint(x, y)); }
  void SetTextLimit(int32_t limit) override { edit_->setMaxLength(limit > 0 ? limit : 32767); }

 private:
  // The widget's caret as a person moved it (Home, a click, typing) becomes the field's.
  void NoteSelection() {
    if (showing_) return;
    if (edit_->hasSelectedText()) NoteEditSelection(handle_, edit_->selectionStart(), edit_->selectionEnd());
    else NoteEditSelection(handle_, edit_->cursorPosition(), edit_->cursorPosition());
  }

  QLineEdit* edit_;
  bool showing_ = false;
};

class TextEditView : public ControlView {
 public:
  TextEditView(uint32_t handle, QPlainTextEdit* edit, bool wants_return)
      : ControlView(handle, edit), edit_(edit), wants_return_(wants_return) {
    Watch(edit_->viewport());
    QObject::connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
      if (showing_) return;
      ReplaceEditText(handle_, FromWidget(edit_->toPlainText()));
      NoteSelection();
    });
    QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, [this] { NoteSelection(); });
  }
  ~TextEditView() override { QObject::disconnect(edit_, nullptr, this, nullptr); }
  void SetControlText(std::string_view cp1252) override {
    QString text = ToWidget(cp1252);
    if (edit_->toPlainText() == text) return;
    showing_ = true;
    edit_->setPlainText(text);
    showing_ = false;
  }
  int32_t CaretAt(int32_t x, int32_t y) const override {
    return edit_->cursorForPosition(edit_->viewport()->mapFrom(edit_, QPoint(x, y))).position();
  }
  // Enter makes a new line in a field that wants it; otherwise the dialog takes it.
  bool RoutesKey(uint8_t vk) const override {
    return ControlView::RoutesKey(vk) && !(vk == kVkReturn && wants_return_);
  }

 private:
  void NoteSelection() {
    if (showing_) return;
    const QTextCursor cursor = edit_->textCursor();
    NoteEditSelection(handle_, cursor.selectionStart(), cursor.selectionEnd());
  }

  QPlainTextEdit* edit_;
  bool wants_return_;
  bool showing_ = false;
};

}  // namespace

std::unique_ptr<HostView> CreateEditView(WindowRecord& control, QWidget* parent) {
  uint32_t style = control.style;
  if ((style & kEsMultiLine) != 0) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setLineWrapMode((style & kWsHScroll) != 0 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    auto view = std::make_unique<TextEditView>(control.handle, edit, (style & kEsWantReturn) != 0);
    view->SetControlText(control.text);
    return view;
  }
  auto* edit = new QLineEdit(parent);
  if ((style & kEsPassword) != 0) edit->setEchoMode(QLineEdit::Password);
  edit->setFrame((style & kWsBorder) != 0);
  auto view = std::make_unique<LineEditView>(control.handle, edit);
  view->SetControlText(control.text);
  return view;
}

}  // namespace morven::platform
