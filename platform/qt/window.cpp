/*
 * Keeps the runtime's top-level windows as HostWindow records, each with a QImage surface that a
 * HostWidget shows below its optional menu bar. Host key, mouse, close and resize events become
 * posted messages. Creating, moving, showing and destroying a window send messages to its
 * procedure at once, so code looks the handle up again after each send, because the procedure may
 * have destroyed the window. g_windows holds the stacking order with the topmost window first;
 * g_focus, g_main and g_desktop track the focus, the main window and a desktop handle that is made
 * on first use. A window's rect is its outer rectangle; the client area is that rectangle less the
 * FrameOf border, caption and menu. Invalid regions accumulate until WindowNeedingPaint and
 * BeginPaint hand them to WM_PAINT.
 */
#include "platform/user/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/posix/start_directory.h"
#include "platform/codepage.h"
#include "platform/gdi/drawing.h"
#include "platform/qt/gui_app.h"
#include "platform/handles.h"
#include "platform/qt/host_objects.h"
#include "platform/user/keys.h"
#include "platform/automation/run_end.h"
#include "platform/user/user_input.h"
#include "platform/posix/diagnostics.h"

namespace morven::platform {
namespace {

// Our non-client metrics (Windows' classic ones).
constexpr int32_t kSizingBorder = 4;
constexpr int32_t kFixedBorder = 3;
// Only the menu row is part of the widget; the borders and the caption exist only in the outer
// rectangle the runtime sees.
constexpr int32_t kCaptionHeight = 19;
constexpr int32_t kMenuHeight = 19;

// CreateWindow inserts at the front, Restack moves, and DestroyWindow erases. WindowNeedingPaint
// and NextWindow walk this order.
std::vector<uint32_t> g_windows;  // top-level windows, topmost first
uint32_t g_focus = 0;
uint32_t g_main = 0;
// The desktop handle's object is g_desktop_marker, not a HostWindow, which is why FindHostWindow
// refuses it.
uint32_t g_desktop = 0;
int g_desktop_marker = 0;

// Kept so that WriteSnapshot can still save a picture at exit after the main window is gone.
QImage g_last_main_picture;  // the main window's client area when it was destroyed
std::string g_snapshot_path;
bool g_snapshot_registered = false;

struct DisplayInfo {
  // Used as is when headless and no MORVEN_SCREEN is set, and when there is no primary screen;
  // bits is never changed when headless.
  int32_t width = 1024, height = 768, bits = 24;
};

DisplayInfo ReadHeadlessDisplay() {
  DisplayInfo d;
  if (const char* screen = std::getenv("MORVEN_SCREEN"); screen != nullptr && *screen != '\0') {
    int w = 0, h = 0;
    char tail = 0;
    // sscanf must return exactly 2, so "800x600" passes while "800x600px" reads a third item and
    // fails. Widths below 8, heights below 15, or either above 16384 also end the process with
    // code 3.
    if (std::sscanf(screen, "%dx%d%c", &w, &h, &tail) != 2 || w < 8 || h < 15 || w > 16384 || h > 16384) {
      Diagnose("MORVEN_SCREEN must be WIDTHxHEIGHT, not %s", screen);
      EndProcess(3);
    }
    d.width = w;
    d.height = h;
  }
  return d;
}

DisplayInfo Display() {
  if (IsHeadless()) {
    // Static, so MORVEN_SCREEN is read and checked once per process; outside headless mode the
    // primary screen is asked on every call.
    static const DisplayInfo headless = ReadHeadlessDisplay();
    return headless;
  }
  EnsureGuiApplication();
  DisplayInfo d;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    d.width = screen->size().width();
    d.height = screen->size().height();
    d.bits = screen->depth();
  }
  return d;
}

QString ToQt(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Example: an outer rect of 200 x 150 with a thick frame, a caption and a menu has border 4,
// caption 19 and menu 19, so the client is 200 - 8 = 192 wide and 150 - 8 - 19 - 19 = 104 tall.
// Both values are clamped at 0.
void ClientOf(const HostWindow& w, int32_t& width, int32_t& height) {
  FrameMetrics f = FrameOf(w.spec.style, w.spec.menu_bar);
  width = std::max(w.rect.right - w.rect.left - 2 * f.border, 0);
  height = std::max(w.rect.bottom - w.rect.top - 2 * f.border - f.caption - f.menu, 0);
}

// Prefers the live main window's surface over the picture saved at its destruction, and writes
// nothing when neither exists. A failed save is only diagnosed.
void WriteSnapshot() {
  QImage picture = g_last_main_picture;
  if (HostWindow* w = FindHostWindow(g_main)) picture = w->surface;
  if (picture.isNull()) return;
  if (!picture.save(QString::fromStdString(g_snapshot_path), "PNG"))
    Diagnose("cannot write MORVEN_SNAPSHOT %s", g_snapshot_path.c_str());
}

// Runs on the first main window only. The path is resolved against the start directory, and the
// exit step writes the PNG.
void RegisterSnapshot() {
  if (g_snapshot_registered) return;
  g_snapshot_registered = true;
  if (const char* path = std::getenv("MORVEN_SNAPSHOT"); path != nullptr && *path != '\0') {
    g_snapshot_path = StartRelativePath(path);
    AddExitStep(WriteSnapshot);
  }
}

// The virtual-key code of a host key.
uint8_t VirtualKeyOf(const QKeyEvent& e) {
  int key = e.key();
  bool ctrl = e.modifiers() & Qt::ControlModifier;
  // F1 to F24 are consecutive in both numberings, so F5 gives kVkF1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint8_t>(kVkF1 + (key - Qt::Key_F1));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint8_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    // A digit carrying the keypad modifier becomes the matching numpad key.
    if (e.modifiers() & Qt::KeypadModifier) return static_cast<uint8_t>(kVkNumpad0 + (key - Qt::Key_0));
    return static_cast<uint8_t>('0' + (key - Qt::Key_0));
  }
  switch (key) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Shift: return kVkShift;
    case Qt::Key_Control: return kVkControl;
    case Qt::Key_Alt: return kVkMenu;
    // Ctrl with Pause gives the cancel key.
    case Qt::Key_Pause: return ctrl ? kVkCancel : kVkPause;
    case Qt::Key_Cancel: return kVkCancel;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Space: return kVkSpace;
    case Qt::Key_PageUp: return kVkPrior;
    case Qt::Key_PageDown: return kVkNext;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    case Qt::Key_Insert: return kVkInsert;
    case Qt::Key_Delete: return kVkDelete;
    default: break;
  }
  // Any other printable ASCII key goes through KeyForChar; everything else becomes kVkPacket.
  if (key >= 0x20 && key < 0x7F) return KeyForChar(static_cast<uint8_t>(key)).vk;
  return kVkPacket;
}

// The toolkit window: the menu bar (when the window has one) above the client area,
// which shows the window's surface. Host events become posted messages.
class HostWidget : public QWidget {
 public:
  // Mouse tracking makes moves with no button held produce move messages. The opaque attribute
  // matches paintEvent, which covers the whole widget. With input methods off, keys arrive as
  // plain key events carrying their text.
  explicit HostWidget(uint32_t handle) : handle_(handle) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

  // The bar is kept inside the widget rather than native, so it takes the top kMenuHeight rows
  // that MenuRow accounts for. Its single action posts a command message with kLeerMenuCommand to
  // this window.
  void AddLeerMenu() {
    menu_ = new QMenuBar(this);
    menu_->setNativeMenuBar(false);
    QAction* item = menu_->addAction(ToQt("\xA9"));
    uint32_t handle = handle_;
    QObject::connect(item, &QAction::triggered,
                     [handle] { PostMessage(Message{handle, kWmCommand, kLeerMenuCommand, 0}); });
    menu_->setGeometry(0, 0, width(), kMenuHeight);
  }

  int32_t MenuRow() const { return menu_ != nullptr ? kMenuHeight : 0; }

  // Sizes the toolkit window for a client area of width x height.
  void FitClient(int32_t width, int32_t height) {
    // expected_ records the size this code asked for, so that resizeEvent can tell its own resizes
    // from the user's. Each side is at least 1, because the client can be 0 when the frame is
    // larger than the rect.
    expected_ = QSize(std::max(width, 1), std::max(height, 1) + MenuRow());
    resize(expected_);
    if (menu_ != nullptr) menu_->setGeometry(0, 0, expected_.width(), kMenuHeight);
  }

 protected:
  // A widget whose record is gone paints nothing. Otherwise the surface is drawn below the menu
  // row, on white.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    HostWindow* w = FindHostWindow(handle_);
    if (w == nullptr) return;
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, MenuRow(), w->surface);
  }

  void keyPressEvent(QKeyEvent* e) override { Key(*e, true); }
  void keyReleaseEvent(QKeyEvent* e) override { Key(*e, false); }

  // Any button other than the right one is reported as the left button.
  void mousePressEvent(QMouseEvent* e) override { Mouse(*e, e->button() == Qt::RightButton ? kWmRButtonDown : kWmLButtonDown); }
  void mouseReleaseEvent(QMouseEvent* e) override { Mouse(*e, e->button() == Qt::RightButton ? kWmRButtonUp : kWmLButtonUp); }
  void mouseMoveEvent(QMouseEvent* e) override { Mouse(*e, kWmMouseMove); }

  void closeEvent(QCloseEvent* e) override {
    // The runtime decides: the close box is a system command.
    e->ignore();
    // DefWindowProc turns this into WM_CLOSE and then DestroyWindow, unless the procedure handles
    // it.
    PostMessage(Message{handle_, kWmSysCommand, kScClose, 0});
  }

  // Reverses ClientOf. A widget of 192 x 123 with a menu and a thick frame gives an outer rect of
  // 200 x (123 - 19 + 8 + 19 + 19) = 150. SetWindowPos reaches FitClient, which sets expected_ to
  // the new size, so the resize that follows returns early.
  void resizeEvent(QResizeEvent*) override {
    if (size() == expected_) return;
    // The user changed the size.
    HostWindow* w = FindHostWindow(handle_);
    if (w == nullptr) return;
    FrameMetrics f = FrameOf(w->spec.style, w->spec.menu_bar);
    int32_t outer_w = width() + 2 * f.border;
    int32_t outer_h = height() - MenuRow() + 2 * f.border + f.caption + f.menu;
    SetWindowPos(handle_, 0, w->rect.left, w->rect.top, outer_w, outer_h, kSwpNoZOrder | kSwpNoMove);
  }

 private:
  // Builds the key message's parameters: a repeat count of 1, bit 30 on auto-repeat, bits 30 and
  // 31 on release, and bit 29 with Alt. Alt or a system key selects the SYS message numbers. Only
  // a key going down carries a character: the first code point of its text in code page 1252, or
  // -1 when it has none. The message goes to the focus window, or to this window when none has the
  // focus.
  void Key(const QKeyEvent& e, bool down) {
    uint8_t vk = VirtualKeyOf(e);
    bool alt = e.modifiers() & Qt::AltModifier;
    bool system = alt || IsSystemKey(vk);
    int character = -1;
    if (down) {
      NoteKeyDown(vk);
      QString text = e.text();
      if (!text.isEmpty()) character = UnicodeToCp1252(text.toUcs4().value(0));
    }
    int32_t param = down ? (e.isAutoRepeat() ? 0x40000001 : 1) : static_cast<int32_t>(0xC0000001u);
    if (alt) param |= 0x20000000;
    uint32_t number = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
    uint32_t focus = GetFocus();
    PostMessage(Message{focus != 0 ? focus : handle_, number, vk, param, character});
  }

  // Converts to client coordinates by subtracting the menu row. Presses and moves over the menu
  // bar are dropped, but releases there are still posted, so a button going up is never lost.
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
  QSize expected_;
};

// Static cast: CreateWindow is the only place that sets widget, and it always stores a HostWidget.
HostWidget* WidgetOf(HostWindow& w) { return static_cast<HostWidget*>(w.widget); }

// The surface is reallocated only when the client size changes. The new surface starts white and
// gets the old one copied to its top left, so growing keeps what was drawn and shrinking crops it.
// The widget moves to the outer rect's top left, not to the client origin.
void ApplyGeometry(HostWindow& w) {
  int32_t cw = 0, ch = 0;
  ClientOf(w, cw, ch);
  QImage old = w.surface;
  if (old.width() != std::max(cw, 1) || old.height() != std::max(ch, 1)) {
    w.surface = QImage(std::max(cw, 1), std::max(ch, 1), QImage::Format_RGB32);
    w.surface.fill(Qt::white);
    if (!old.isNull()) {
      QPainter p(&w.surface);
      p.drawImage(0, 0, old);
    }
  }
  HostWidget* widget = WidgetOf(w);
  widget->move(w.rect.left, w.rect.top);
  widget->FitClient(cw, ch);
  widget->update();
}

int32_t ClientSizeParam(const HostWindow& w) {
  int32_t cw = 0, ch = 0;
  ClientOf(w, cw, ch);
  return PointParam(cw, ch);
}

// Sends WM_GETMINMAXINFO, then, if the window still exists, invalidates it all and sends WM_SIZE;
// the size is 0 when minimized. WM_MOVE carries the client origin: a rect at (100, 50) with a
// thick frame, a caption and a menu gives (104, 92).
void SendSizeMessages(HostWindow& w, bool sized, bool moved, uint32_t size_kind) {
  uint32_t handle = w.handle;
  if (sized) {
    SendMessage(handle, kWmGetMinMaxInfo, 0, 0);
    if (HostWindow* still = FindHostWindow(handle)) {
      InvalidateWindow(handle);
      SendMessage(handle, kWmSize, size_kind, size_kind == kSizeMinimized ? 0 : ClientSizeParam(*still));
    }
  }
  if (moved && FindHostWindow(handle) != nullptr) {
    FrameMetrics f = FrameOf(w.spec.style, w.spec.menu_bar);
    SendMessage(handle, kWmMove, 0, PointParam(w.rect.left + f.border, w.rect.top + f.border + f.caption + f.menu));
  }
}

// A window not in the list is left alone, and kHwndBottom moves it to the end. A handle above 1
// that is in the list puts it just below that window; any other value puts it at the front.
void Restack(uint32_t window, int32_t insert_after) {
  auto it = std::find(g_windows.begin(), g_windows.end(), window);
  if (it == g_windows.end()) return;
  g_windows.erase(it);
  if (insert_after == kHwndBottom) {
    g_windows.push_back(window);
    return;
  }
  auto after = std::find(g_windows.begin(), g_windows.end(), static_cast<uint32_t>(insert_after));
  if (insert_after > 1 && after != g_windows.end()) g_windows.insert(after + 1, window);
  else g_windows.insert(g_windows.begin(), window);
}

}  // namespace

// A popup with none of the frame bits gets no border and no caption, only the menu row. Otherwise
// the border is 4 with a thick frame and 3 without. Non-popups always get a caption; popups get
// one only when every bit of kWsCaption is set, so a popup with just kWsSysMenu has a border of 3
// and no caption.
FrameMetrics FrameOf(uint32_t style, bool has_menu) {
  bool popup = (style & kWsPopup) != 0;
  bool framed = (style & (kWsThickFrame | kWsCaption | kWsSysMenu | kWsMinimizeBox | kWsMaximizeBox)) != 0;
  FrameMetrics f{0, 0, has_menu ? kMenuHeight : 0};
  if (popup && !framed) return f;
  f.border = (style & kWsThickFrame) != 0 ? kSizingBorder : kFixedBorder;
  if (!popup || (style & kWsCaption) == kWsCaption) f.caption = kCaptionHeight;
  return f;
}

HostWindow* FindHostWindow(uint32_t handle) {
  if (handle == g_desktop) return nullptr;
  return static_cast<HostWindow*>(FindHandle(handle, HandleKind::Window));
}

void SurfaceChanged(HostWindow& window) {
  if (window.widget != nullptr) window.widget->update();
}

// The handle exists before the widget, so the widget can carry it. The menu is added before
// ApplyGeometry, so FitClient counts its row, and popups without a caption lose the host frame.
// The procedure is set before WM_GETMINMAXINFO and WM_CREATE, and size and move messages follow
// only if the window survived creation. The widget is not shown here; ShowWindow shows it. The
// handle is returned even if the window was destroyed during creation.
uint32_t CreateWindow(const WindowSpec& spec) {
  EnsureGuiApplication();
  auto* w = new HostWindow;
  w->spec = spec;
  w->rect = Rect{spec.x, spec.y, spec.x + spec.width, spec.y + spec.height};
  w->normal_rect = w->rect;
  uint32_t handle = NewHandle(HandleKind::Window, w);
  w->handle = handle;
  auto* widget = new HostWidget(handle);
  w->widget = widget;
  widget->setWindowTitle(ToQt(spec.title));
  if (spec.menu_bar) widget->AddLeerMenu();
  if ((spec.style & kWsPopup) != 0) widget->setWindowFlag(Qt::FramelessWindowHint, FrameOf(spec.style, false).caption == 0);
  ApplyGeometry(*w);
  w->context = NewWindowContext(handle);
  g_windows.insert(g_windows.begin(), handle);
  if (spec.main) {
    g_main = handle;
    RegisterSnapshot();
  }
  SetWindowProcedure(handle, spec.procedure);
  SendMessage(handle, kWmGetMinMaxInfo, 0, 0);
  SendMessage(handle, kWmCreate, 0, 0);
  if (HostWindow* still = FindHostWindow(handle)) SendSizeMessages(*still, true, true, kSizeRestored);
  return handle;
}

// WM_DESTROY is sent while the record still exists, and the handle is looked up again afterwards.
// The record is deleted at once, while the widget's deletion waits for the event loop; until then
// its paintEvent finds no record and paints nothing.
void DestroyWindow(uint32_t window) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr) return;
  SendMessage(window, kWmDestroy, 0, 0);
  w = FindHostWindow(window);
  if (w == nullptr) return;
  if (window == g_main) {
    g_last_main_picture = w->surface;
    g_main = 0;
  }
  if (g_focus == window) g_focus = 0;
  std::erase(g_windows, window);
  SetWindowProcedure(window, nullptr);
  ForgetWindowMessages(window);
  DeleteContext(w->context);
  w->widget->hide();
  w->widget->deleteLater();
  ReleaseHandle(window);
  delete w;
}

// The desktop counts as a window; 0 never does.
bool IsWindow(uint32_t window) { return FindHostWindow(window) != nullptr || (window != 0 && window == g_desktop); }

uint32_t MainHostWindow() { return FindHostWindow(g_main) != nullptr ? g_main : 0; }

// Coordinates are those of the outer rect. A move keeps the size, and kSwpNoSize ignores width and
// height. normal_rect follows only while the window is neither maximized nor minimized, so
// restoring returns there. Setting a window flag on a visible widget hides it in Qt, hence the
// show afterwards. Both topmost values restack the window to the front.
bool SetWindowPos(uint32_t window, int32_t insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint32_t flags) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr) return false;
  Rect old = w->rect;
  Rect r = old;
  if ((flags & kSwpNoMove) == 0) {
    r.right += x - r.left;
    r.bottom += y - r.top;
    r.left = x;
    r.top = y;
  }
  if ((flags & kSwpNoSize) == 0) {
    r.right = r.left + width;
    r.bottom = r.top + height;
  }
  w->rect = r;
  if (w->show_state != kSwShowMaximized && w->show_state != kSwShowMinimized) w->normal_rect = r;
  if ((flags & kSwpNoZOrder) == 0) {
    if (insert_after == kHwndTopMost || insert_after == kHwndNoTopMost) {
      bool topmost = insert_after == kHwndTopMost;
      if (topmost != w->topmost) {
        w->topmost = topmost;
        bool visible = w->widget->isVisible();
        w->widget->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        if (visible) w->widget->show();
      }
    }
    Restack(window, insert_after == kHwndTopMost || insert_after == kHwndNoTopMost ? kHwndTop : insert_after);
    if (insert_after == kHwndBottom) w->widget->lower();
    else w->widget->raise();
  }
  bool sized = r.right - r.left != old.right - old.left || r.bottom - r.top != old.bottom - old.top;
  bool moved = r.left != old.left || r.top != old.top;
  ApplyGeometry(*w);
  SendSizeMessages(*w, sized, moved, kSizeRestored);
  return true;
}

// Hiding only hides the widget and records the state, with no messages. Maximizing pushes the
// borders off the display: on 1024 x 768 with border 4, the rect is (-4, -4, 1028, 772), which
// gives a client area 1024 wide. Entering or leaving the minimized state always counts as sized,
// so WM_SIZE follows. A window coming out of hiding is fully invalidated and, unless minimized,
// activated and given the focus.
void ShowWindow(uint32_t window, int32_t command) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr) return;
  int32_t before = w->show_state;
  if (command == kSwShowDefault) command = kSwShowNormal;
  if (command == kSwHide) {
    w->widget->hide();
    w->show_state = kSwHide;
    return;
  }
  w->show_state = command;
  Rect old = w->rect;
  uint32_t size_kind = kSizeRestored;
  if (command == kSwShowMaximized) {
    FrameMetrics f = FrameOf(w->spec.style, w->spec.menu_bar);
    DisplayInfo d = Display();
    w->rect = Rect{-f.border, -f.border, d.width + f.border, d.height + f.border};
    size_kind = kSizeMaximized;
  } else if (command == kSwShowMinimized) {
    size_kind = kSizeMinimized;
  } else {
    w->rect = w->normal_rect;
  }
  if (command == kSwShowMinimized) {
    w->widget->showMinimized();
  } else {
    ApplyGeometry(*w);
    w->widget->showNormal();
    w->widget->raise();
  }
  bool sized = before == kSwShowMinimized || command == kSwShowMinimized || w->rect.right - w->rect.left != old.right - old.left ||
               w->rect.bottom - w->rect.top != old.bottom - old.top;
  bool moved = w->rect.left != old.left || w->rect.top != old.top;
  if (before == kSwHide) InvalidateWindow(window);
  if (sized || moved) SendSizeMessages(*w, sized, moved, size_kind);
  if (before == kSwHide && command != kSwShowMinimized && FindHostWindow(window) != nullptr) {
    w->widget->activateWindow();
    SetFocus(window);
  }
}

bool IsTopMost(uint32_t window) {
  HostWindow* w = FindHostWindow(window);
  return w != nullptr && w->topmost;
}

// The spec keeps the code page 1252 text; only the widget title is converted.
void SetWindowText(uint32_t window, std::string_view cp1252) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr) return;
  w->spec.title.assign(cp1252);
  w->widget->setWindowTitle(ToQt(cp1252));
}

std::string WindowText(uint32_t window) {
  HostWindow* w = FindHostWindow(window);
  return w != nullptr ? w->spec.title : std::string();
}

std::string WindowClassName(uint32_t window) {
  HostWindow* w = FindHostWindow(window);
  return w != nullptr ? w->spec.class_name : std::string();
}

// The desktop's rect is the display's size; an unknown handle gives an empty Rect.
Rect WindowRect(uint32_t window) {
  if (window != 0 && window == g_desktop) {
    DisplayInfo d = Display();
    return Rect{0, 0, d.width, d.height};
  }
  HostWindow* w = FindHostWindow(window);
  return w != nullptr ? w->rect : Rect{};
}

void ClientSize(uint32_t window, int32_t& width, int32_t& height) {
  width = height = 0;
  if (HostWindow* w = FindHostWindow(window)) ClientOf(*w, width, height);
}

void InvalidateWindow(uint32_t window) {
  // Replaces any partial region with the whole surface.
  if (HostWindow* w = FindHostWindow(window)) w->invalid = QRegion(w->surface.rect());
}

// Sends WM_PAINT at once, and only when something is invalid and the window is shown and not
// minimized.
void UpdateWindow(uint32_t window) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr || w->invalid.isEmpty() || w->show_state == kSwHide || w->show_state == kSwShowMinimized) return;
  SendMessage(window, kWmPaint, 0, 0);
}

void ScrollWindow(uint32_t window, int32_t dx, int32_t dy) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr) return;
  // Copies first because the surface is drawn onto itself. With a 100 x 50 surface and dy = 10,
  // rows 0 to 9 are uncovered and become invalid; pixels shifted past the edge are lost.
  QImage before = w->surface.copy();
  {
    QPainter p(&w->surface);
    p.drawImage(dx, dy, before);
  }
  QRegion uncovered = QRegion(w->surface.rect()).subtracted(QRegion(w->surface.rect().translated(dx, dy)));
  w->invalid += uncovered;
  SurfaceChanged(*w);
}

// Returns the first window in stacking order, topmost first, that is shown, not minimized and has
// something invalid.
uint32_t WindowNeedingPaint() {
  for (uint32_t handle : g_windows) {
    HostWindow* w = FindHostWindow(handle);
    if (w != nullptr && !w->invalid.isEmpty() && w->show_state != kSwHide && w->show_state != kSwShowMinimized)
      return handle;
  }
  return 0;
}

// Moving the invalid region into paint_clip means WindowNeedingPaint skips this window unless it
// is invalidated again during painting.
void BeginPaint(uint32_t window) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr) return;
  w->paint_clip = w->invalid;
  w->invalid = QRegion();
  w->painting = true;
}

void EndPaint(uint32_t window) {
  HostWindow* w = FindHostWindow(window);
  if (w == nullptr) return;
  w->painting = false;
  w->paint_clip = QRegion();
}

uint32_t GetFocus() { return FindHostWindow(g_focus) != nullptr ? g_focus : 0; }

// 0 removes the focus, and an unknown handle is ignored. g_focus changes before the messages, so
// GetFocus inside the handlers already returns the new window. No messages are sent when the focus
// does not change.
void SetFocus(uint32_t window) {
  if (window != 0 && FindHostWindow(window) == nullptr) return;
  uint32_t previous = GetFocus();
  if (previous == window) return;
  g_focus = window;
  if (previous != 0) SendMessage(previous, kWmKillFocus, window, 0);
  if (window != 0) SendMessage(window, kWmSetFocus, previous, 0);
}

// Returns the window just below in stacking order, or 0 for the last window or an unknown one.
uint32_t NextWindow(uint32_t window) {
  auto it = std::find(g_windows.begin(), g_windows.end(), window);
  if (it == g_windows.end() || it + 1 == g_windows.end()) return 0;
  return *(it + 1);
}

uint32_t DesktopWindow() {
  if (g_desktop == 0) g_desktop = NewHandle(HandleKind::Window, &g_desktop_marker);
  return g_desktop;
}

int32_t DefWindowProc(const Message& m) {
  switch (m.number) {
    case kWmSysCommand:
      // Compares the command with its low four bits masked off.
      if ((m.wparam & 0xFFF0u) == kScClose) SendMessage(m.window, kWmClose, 0, 0);
      return 0;
    case kWmSysKeyDown:
      // Alt with F4, seen through bit 29 of lparam, posts the same close command as the close box.
      if (m.wparam == kVkF4 && (static_cast<uint32_t>(m.lparam) & 0x20000000u) != 0)
        PostMessage(Message{m.window, kWmSysCommand, kScClose, 0});
      return 0;
    case kWmClose:
      DestroyWindow(m.window);
      return 0;
    case kWmPaint:
      // Beginning and ending the paint clears the invalid region, so a procedure that leaves
      // WM_PAINT to this function stops being asked to paint.
      BeginPaint(m.window);
      EndPaint(m.window);
      return 0;
    default:
      return 0;
  }
}

int32_t DisplayWidth() { return Display().width; }
int32_t DisplayHeight() { return Display().height; }
int32_t DisplayBitsPerPixel() { return Display().bits; }

// The beep is always logged, but sounded only outside headless mode and once a GUI application
// exists.
void MessageBeep() {
  LogEvent("{\"event\":\"beep\"}");
  if (!IsHeadless() && GuiApplicationExists()) QApplication::beep();
}

void SetArrowCursor(uint32_t window) {
  if (HostWindow* w = FindHostWindow(window)) w->widget->setCursor(Qt::ArrowCursor);
}

}  // namespace morven::platform
