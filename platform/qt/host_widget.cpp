// The toolkit window of a window: the menu bar (when the window has one) above the
// client area, which shows the window's surface. Host events become posted messages.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/qt/controls/control_view.h"
#include "platform/qt/gui_app.h"
#include "platform/qt/image_device.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/dialogs/menu.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/windows/window_record.h"

namespace morven::platform {
namespace {

// How long changes to a menu bar are gathered before it is built: too short to see.
constexpr int kMenuRebuildDelayMs = 30;

// The menu bar's look: a title chosen from the keyboard (F10, Alt alone) is drawn as
// highlighted as one whose menu is open, as on Windows; the desktop style alone shows
// such a title like any other, so a person would see nothing happen.
class MenuBarStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() && (option->state & State_Selected)) {
      QStyleOptionMenuItem item = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      item.state |= State_Sunken;
      QProxyStyle::drawControl(element, &item, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

class HostWidget : public QWidget {
 public:
  HostWidget(uint32_t handle, QWidget* parent) : QWidget(parent), handle_(handle) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

  // Builds the menu bar anew from the window's menu data a moment later: a program
  // that appends a long menu item by item (letting the toolkit run every few
  // statements) gets one bar built for the whole burst instead of one bar, with all
  // its menus, per item or per message pump. The row it takes is the record's, so the
  // client area is right at once.
  void ShowMenu() {
    setProperty("morven_client_top", MenuRow());
    update();
    if (menu_rebuild_queued_) return;
    menu_rebuild_queued_ = true;
    QTimer::singleShot(kMenuRebuildDelayMs, this, [this] { RebuildMenu(); });
  }

  // F10: the menu bar takes the keyboard as after Alt pressed and released alone, the
  // toolkit's own way into it.
  void EnterMenuMode() {
    if (menu_rebuild_queued_) RebuildMenu();
    if (menu_ == nullptr || menu_->actions().isEmpty()) return;
    // (A key event of the Alt key itself reports Alt flipped in its modifiers: the
    // override of a press made without it reads as Alt held, as a real one does.)
    QKeyEvent alt_down(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QKeyEvent alt_up(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window(), &alt_down);
    QCoreApplication::sendEvent(window(), &alt_up);
  }

  // A chosen item is posted to the window as its command.
  void RebuildMenu() {
    menu_rebuild_queued_ = false;
    // A bar with a drop-down menu open goes when the toolkit is done with it.
    if (menu_ != nullptr) {
      menu_->hide();
      if (menu_->activeAction() != nullptr) menu_->deleteLater();
      else delete menu_;
      menu_ = nullptr;
    }
    WindowRecord* w = FindWindowRecord(handle_);
    if (w != nullptr && HasMenuBar(*w)) {
      menu_ = new QMenuBar(this);
      menu_->setNativeMenuBar(false);
      // One style for every bar, kept for the run: a widget does not own its style.
      static MenuBarStyle* const bar_style = new MenuBarStyle;
      menu_->setStyle(bar_style);
      uint32_t handle = handle_;
      FillMenu(*menu_, w->menu, [handle](uint32_t id) { PostMessage(Message{handle, kWmCommand, id & 0xFFFFu, 0}); });
      menu_->setGeometry(0, 0, width(), MenuHeight());
      menu_->show();
    }
  }

  // The menu bar's row: the record decides, so the row is right before the bar is built.
  int32_t MenuRow() const {
    WindowRecord* w = FindWindowRecord(handle_);
    return w != nullptr && HasMenuBar(*w) ? MenuHeight() : 0;
  }

  // Sizes the toolkit window for a client area of width x height, at most the
  // display's: more of a window cannot be seen at once, and the toolkit keeps a
  // backing picture of the whole widget (4 bytes a pixel), which for a window placed
  // 30000 pixels square would take gigabytes.
  void FitClient(int32_t width, int32_t height) {
    width = std::clamp(width, 1, std::max(DisplayWidth(), 1));
    height = std::clamp(height, 1, std::max(DisplayHeight(), 1));
    expected_ = QSize(width, height + MenuRow());
    resize(expected_);
    if (menu_ != nullptr) menu_->setGeometry(0, 0, expected_.width(), MenuHeight());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    WindowRecord* w = FindWindowRecord(handle_);
    if (w == nullptr) return;
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, MenuRow(), static_cast<const ImageDevice&>(*w->surface).Image());
  }

  void keyPressEvent(QKeyEvent* e) override { Key(*e, true); }
  void keyReleaseEvent(QKeyEvent* e) override { Key(*e, false); }

  void mousePressEvent(QMouseEvent* e) override {
    Mouse(*e, e->button() == Qt::RightButton ? kWmRButtonDown : kWmLButtonDown);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Mouse(*e, e->button() == Qt::RightButton ? kWmRButtonUp : kWmLButtonUp);
  }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(*e, kWmMouseMove); }

  void closeEvent(QCloseEvent* e) override {
    // The runtime decides: the close box is a system command.
    e->ignore();
    PostMessage(Message{handle_, kWmSysCommand, kScClose, 0});
  }

  void resizeEvent(QResizeEvent*) override {
    if (size() == expected_) return;
    // The user changed the size.
    WindowRecord* w = FindWindowRecord(handle_);
    if (w == nullptr) return;
    FrameMetrics f = FrameOf(w->style, HasMenuBar(*w));
    int32_t outer_w = width() + 2 * f.border;
    int32_t outer_h = height() - MenuRow() + 2 * f.border + f.caption + f.menu;
    SetWindowPos(handle_, 0, w->rect.left, w->rect.top, outer_w, outer_h, kSwpNoZOrder | kSwpNoMove);
  }

 private:
  static int32_t MenuHeight() { return FrameOf(0, true).menu; }

  void Key(const QKeyEvent& e, bool down) { PostKeyMessage(handle_, e, down); }

  void Mouse(const QMouseEvent& e, uint32_t number) {
    int32_t x = static_cast<int32_t>(e.position().x());
    int32_t y = static_cast<int32_t>(e.position().y()) - MenuRow();
    if (y < 0 && number != kWmLButtonUp && number != kWmRButtonUp) return;
    uint32_t buttons = 0;
    if (e.buttons() & Qt::LeftButton) buttons |= kMkLButton;
    if (e.buttons() & Qt::RightButton) buttons |= kMkRButton;
    PostMessage(Message{handle_, number, buttons, PointParam(x, y)});
  }

  uint32_t handle_;
  QMenuBar* menu_ = nullptr;
  bool menu_rebuild_queued_ = false;
  QSize expected_;
};

// A window's view: its widget, placed and shown as the window manager says.
class QtView : public HostView {
 public:
  QtView(WindowRecord& w, QWidget* parent) : handle_(w.handle), widget_(new HostWidget(w.handle, parent)) {
    widget_->setWindowTitle(ToQt(w.text));
    widget_->ShowMenu();
    if ((w.style & kWsPopup) != 0)
      widget_->setWindowFlag(Qt::FramelessWindowHint, FrameOf(w.style, false).caption == 0);
    static_cast<ImageDevice&>(*w.surface).ShowIn(widget_);
  }
  ~QtView() override {
    widget_->hide();
    widget_->deleteLater();
  }

  void SetTitle(std::string_view cp1252) override { widget_->setWindowTitle(ToQt(cp1252)); }

  void Place() override {
    WindowRecord* w = FindWindowRecord(handle_);
    if (w == nullptr) return;
    int32_t cw = 0, ch = 0;
    ClientSizeOf(*w, cw, ch);
    int32_t parent_menu = 0;
    if (auto* parent = dynamic_cast<HostWidget*>(widget_->parentWidget())) parent_menu = parent->MenuRow();
    widget_->move(w->rect.left, w->rect.top + parent_menu);
    widget_->FitClient(cw, ch);
    widget_->update();
  }

  void Show(int32_t show_state) override {
    if (show_state == kSwHide) widget_->hide();
    else if (show_state == kSwShowMinimized) widget_->showMinimized();
    else widget_->showNormal();
  }

  void Raise() override { widget_->raise(); }
  void Lower() override { widget_->lower(); }

  void SetTopMost(bool topmost) override {
    bool visible = widget_->isVisible();
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible) widget_->show();
  }

  void Activate() override { widget_->activateWindow(); }
  void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  void SetPointer(Pointer pointer) override { widget_->setCursor(CursorOf(pointer)); }
  void SetIcon(const IconPicture& icon) override { widget_->setWindowIcon(IconOf(icon)); }
  void ShowMenu() override { widget_->ShowMenu(); }
  void EnterMenuMode() override { widget_->EnterMenuMode(); }
  void TakeFocus() override { widget_->setFocus(Qt::OtherFocusReason); }

  // The client area as the user sees it: the surface with the controls on it.
  std::unique_ptr<Device> Picture() const override {
    WindowRecord* w = FindWindowRecord(handle_);
    if (w == nullptr) return nullptr;
    QRect client(0, widget_->MenuRow(), w->surface->Width(), w->surface->Height());
    return std::make_unique<ImageDevice>(widget_->grab(client).toImage().convertToFormat(QImage::Format_RGB32));
  }

  QWidget* Widget() const { return widget_; }

 private:
  uint32_t handle_;
  HostWidget* widget_;
};

}  // namespace

std::unique_ptr<HostView> CreateHostView(WindowRecord& w) {
  EnsureGuiApplication();
  QWidget* parent = nullptr;
  if (WindowRecord* p = FindWindowRecord(w.parent); p != nullptr && p->view != nullptr) {
    // Controls live in windows that are pictures; a control inside a control is not
    // modelled, so it goes to the nearest picture window.
    auto* picture = dynamic_cast<QtView*>(p->view.get());
    if (picture == nullptr) return nullptr;
    parent = picture->Widget();
  }
  if (w.window_class->widget != WidgetKind::Picture) return CreateControlView(w, parent);
  return std::make_unique<QtView>(w, parent);
}

std::optional<uint32_t> AskPopupMenu(uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y) {
  WindowRecord* w = FindWindowRecord(window);
  auto* view = w != nullptr ? dynamic_cast<QtView*>(w->view.get()) : nullptr;
  if (view == nullptr) return std::nullopt;
  auto* widget = static_cast<HostWidget*>(view->Widget());
  QMenu popup(widget);
  std::optional<uint32_t> chosen;
  FillMenu(popup, menu, [&chosen](uint32_t id) { chosen = id; });
  popup.exec(widget->mapToGlobal(QPoint(client_x, client_y + widget->MenuRow())));
  return chosen;
}

}  // namespace morven::platform
