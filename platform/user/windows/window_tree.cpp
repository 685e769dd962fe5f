// The window tree: creation and destruction in Windows' order of messages, the
// parent/child/owner relations, and what a window carries (class, text, context).
#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/handles.h"
#include "platform/run/snapshot.h"
#include "platform/user/dialogs/menu.h"
#include "platform/user/windows/window_record.h"
#include "platform/user/windows/window_tree.h"

namespace morven::platform {
namespace {

std::vector<uint32_t> g_top_level;  // top-level windows, topmost first
uint32_t g_main = 0;
uint32_t g_desktop = 0;
int g_desktop_marker = 0;

bool NotifiesParent(const WindowRecord& w) { return w.parent != 0 && (w.ex_style & kWsExNoParentNotify) == 0; }

void NotifyParent(const WindowRecord& w, uint32_t event) {
  if (NotifiesParent(w)) SendMessage(w.parent, kWmParentNotify, (w.id << 16) | event, static_cast<int32_t>(w.handle));
}

// A context per window for classes with their own; the class's one context shared by
// its windows otherwise (it draws on the window it was last fetched for).
uint32_t ContextFor(WindowRecord& w) {
  static std::vector<std::pair<const WindowClass*, uint32_t>> class_contexts;
  if ((w.window_class->style & kCsClassDc) == 0) return CreateDeviceContext(w.surface.get());
  for (auto& [cls, context] : class_contexts)
    if (cls == w.window_class) return context;
  uint32_t context = CreateDeviceContext(w.surface.get());
  class_contexts.emplace_back(w.window_class, context);
  return context;
}

bool OwnsContext(const WindowRecord& w) { return (w.window_class->style & kCsClassDc) == 0; }

WindowRecord* NewRecord(const WindowSpec& spec, const WindowClass& window_class) {
  auto* w = new WindowRecord;
  w->window_class = &window_class;
  w->parent = (spec.style & kWsChild) != 0 ? spec.parent : 0;
  w->owner = w->parent == 0 ? spec.owner : 0;
  w->id = w->parent != 0 ? spec.id : 0;
  w->style = spec.style & ~kWsVisible;
  w->ex_style = spec.ex_style;
  w->text = spec.title;
  w->menu = (spec.style & kWsChild) == 0 ? spec.menu : 0;
  w->procedure = window_class.procedure;
  w->enabled = (spec.style & kWsDisabled) == 0;
  w->rect = PlacementRect(spec.x, spec.y, spec.width, spec.height);
  w->normal_rect = w->rect;
  // A control shows a toolkit widget, not a picture: its surface stays a dot.
  int32_t cw = 1, ch = 1;
  if (window_class.widget == WidgetKind::Picture) SurfaceSizeOf(*w, cw, ch);
  w->surface = CurrentDeviceDriver().create_picture(cw, ch);
  w->handle = NewHandle(HandleKind::Window, w);
  return w;
}

// A new top-level window comes first in the z-order; a new child comes last among its
// siblings, so the first child made is first in a dialog's tab order.
void Link(WindowRecord& w) {
  if (WindowRecord* parent = FindWindowRecord(w.parent)) parent->children.push_back(w.handle);
  else g_top_level.insert(g_top_level.begin(), w.handle);
}

void Unlink(const WindowRecord& w) {
  if (WindowRecord* parent = FindWindowRecord(w.parent)) std::erase(parent->children, w.handle);
  else std::erase(g_top_level, w.handle);
}

// The main window's client area as the user sees it: the view's picture (with the
// controls), or the surface where the host has none.
std::unique_ptr<Device> MainWindowPicture() {
  WindowRecord* w = FindWindowRecord(g_main);
  if (w == nullptr) return nullptr;
  std::unique_ptr<Device> picture = w->view != nullptr ? w->view->Picture() : nullptr;
  return picture != nullptr ? std::move(picture) : w->surface->Snapshot();
}

// Frees the record once its messages have been sent.
void Free(WindowRecord* w) {
  uint32_t handle = w->handle;
  if (handle == g_main) g_main = 0;
  ForgetFocusOf(handle);
  ForgetActivationOf(handle);
  Unlink(*w);
  ForgetWindowMessages(handle);
  if (OwnsContext(*w)) DeleteContext(w->context);
  // A window's menu bar goes with it.
  DestroyMenu(w->menu);
  ReleaseHandle(handle);
  delete w;
}

// The windows that go with this one: those it owns, then its children.
std::vector<uint32_t> Dependants(const WindowRecord& w) {
  std::vector<uint32_t> out;
  for (uint32_t top : g_top_level)
    if (WindowRecord* t = FindWindowRecord(top); t != nullptr && t->owner == w.handle) out.push_back(top);
  out.insert(out.end(), w.children.begin(), w.children.end());
  return out;
}

std::vector<uint32_t>& SiblingsOf(const WindowRecord& w) {
  if (WindowRecord* parent = FindWindowRecord(w.parent)) return parent->children;
  return g_top_level;
}

}  // namespace

WindowRecord* FindWindowRecord(uint32_t handle) {
  // The desktop's handle has no record behind it, also in its short (16-bit) form.
  void* object = handle != 0 ? FindHandle(handle, HandleKind::Window) : nullptr;
  return object != &g_desktop_marker ? static_cast<WindowRecord*>(object) : nullptr;
}

const std::vector<uint32_t>& TopLevelWindows() { return g_top_level; }

std::vector<uint32_t>& ZOrderOf(WindowRecord& w) { return SiblingsOf(w); }

uint32_t CreateWindow(const WindowSpec& spec) {
  const WindowClass* window_class = FindClass(spec.class_name);
  if (window_class == nullptr) return 0;
  if ((spec.style & kWsChild) != 0 && FindWindowRecord(spec.parent) == nullptr) return 0;
  WindowRecord* w = NewRecord(spec, *window_class);
  uint32_t handle = w->handle;
  w->view = CurrentWindowDriver().create_view(*w);
  if (w->view == nullptr) {
    Free(w);
    return 0;
  }
  w->rect = w->normal_rect = FittedRect(*w, w->rect);
  w->view->Place();
  w->context = ContextFor(*w);
  Link(*w);
  if (spec.main) g_main = handle;
  if (spec.main) SetSnapshotSource(MainWindowPicture);
  if (w->parent == 0) SendMessage(handle, kWmGetMinMaxInfo, 0, 0);
  if (FindWindowRecord(handle) == nullptr) return 0;
  if (SendMessage(handle, kWmNcCreate, 0, 0) == 0) {
    Free(w);
    return 0;
  }
  SendMessage(handle, kWmCreate, 0, 0);
  if (FindWindowRecord(handle) == nullptr) return 0;
  SendCreationSizeMessages(handle);
  if (WindowRecord* still = FindWindowRecord(handle)) NotifyParent(*still, kWmCreate);
  if ((spec.style & kWsVisible) != 0 && FindWindowRecord(handle) != nullptr) ShowWindow(handle, kSwShowNormal);
  return FindWindowRecord(handle) != nullptr ? handle : 0;
}

bool DestroyWindow(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return false;
  // The main window's last picture is taken while its controls are still on it.
  if (window == g_main) KeepSnapshot(MainWindowPicture());
  NotifyParent(*w, kWmDestroy);
  if ((w = FindWindowRecord(window)) == nullptr) return true;
  SendMessage(window, kWmDestroy, 0, 0);
  if ((w = FindWindowRecord(window)) == nullptr) return true;
  for (uint32_t dependant : Dependants(*w)) DestroyWindow(dependant);
  if ((w = FindWindowRecord(window)) == nullptr) return true;
  SendMessage(window, kWmNcDestroy, 0, 0);
  if ((w = FindWindowRecord(window)) != nullptr) Free(w);
  return true;
}

void NoteChildMouseDown(uint32_t child, uint32_t button_message, int32_t x, int32_t y) {
  WindowRecord* c = FindWindowRecord(child);
  if (c == nullptr || !NotifiesParent(*c)) return;
  PostMessage(Message{c->parent, kWmParentNotify, button_message, PointParam(c->rect.left + x, c->rect.top + y)});
}

bool IsWindow(uint32_t window) { return FindWindowRecord(window) != nullptr || IsDesktopWindow(window); }

uint32_t MainHostWindow() { return FindWindowRecord(g_main) != nullptr ? g_main : 0; }

bool IsDesktopWindow(uint32_t handle) {
  return handle != 0 && FindHandle(handle, HandleKind::Window) == &g_desktop_marker;
}

uint32_t DesktopWindow() {
  if (g_desktop == 0) g_desktop = NewHandle(HandleKind::Window, &g_desktop_marker);
  return g_desktop;
}

uint32_t GetWindow(uint32_t window, uint32_t relation) {
  // The desktop has no record of its own; its children are the top-level windows.
  if (IsDesktopWindow(window) && relation == kGwChild) return g_top_level.empty() ? 0 : g_top_level.front();
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return 0;
  const std::vector<uint32_t>& siblings = SiblingsOf(*w);
  auto it = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
    case kGwHwndFirst: return siblings.empty() ? 0 : siblings.front();
    case kGwHwndLast: return siblings.empty() ? 0 : siblings.back();
    case kGwHwndNext: return it == siblings.end() || it + 1 == siblings.end() ? 0 : *(it + 1);
    case kGwHwndPrev: return it == siblings.begin() || it == siblings.end() ? 0 : *(it - 1);
    case kGwOwner: return w->owner;
    case kGwChild: return w->children.empty() ? 0 : w->children.front();
    default: return 0;
  }
}

uint32_t GetParent(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return 0;
  if (w->parent != 0) return w->parent;
  return (w->style & kWsPopup) != 0 ? w->owner : 0;
}

uint32_t GetDlgItem(uint32_t dialog, uint32_t id) {
  WindowRecord* d = FindWindowRecord(dialog);
  if (d == nullptr) return 0;
  for (uint32_t child : d->children)
    if (WindowRecord* c = FindWindowRecord(child); c != nullptr && c->id == id) return child;
  return 0;
}

uint32_t GetDlgCtrlID(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr ? w->id : 0;
}

void EnumChildWindows(uint32_t parent, const std::function<bool(uint32_t)>& visit) {
  // A copy: the visitor may create or destroy windows.
  std::vector<uint32_t> pending;
  if (WindowRecord* p = FindWindowRecord(parent)) pending.assign(p->children.rbegin(), p->children.rend());
  while (!pending.empty()) {
    uint32_t child = pending.back();
    pending.pop_back();
    WindowRecord* c = FindWindowRecord(child);
    if (c == nullptr) continue;
    if (!visit(child)) return;
    if ((c = FindWindowRecord(child)) != nullptr)
      pending.insert(pending.end(), c->children.rbegin(), c->children.rend());
  }
}

// A control's canvas, made when its context is first asked for.
void MakeCanvas(WindowRecord& w) {
  int32_t cw = 1, ch = 1;
  SurfaceSizeOf(w, cw, ch);
  w.surface = CurrentDeviceDriver().create_canvas(cw, ch);
  w.canvas = true;
  w.view->ShowCanvas();
}

uint32_t WindowContext(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return 0;
  bool new_canvas = w->window_class->widget != WidgetKind::Picture && !w->canvas;
  if (new_canvas) MakeCanvas(*w);
  if (new_canvas || !OwnsContext(*w)) RetargetContext(w->context, w->surface.get());
  return w->context;
}

void SetWindowText(uint32_t window, std::string_view cp1252) {
  if (FindWindowRecord(window) == nullptr) return;
  std::string text(cp1252);
  SendTextMessage(window, kWmSetText, 0, text);
}

std::string WindowText(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr ? w->text : std::string();
}

std::string WindowClassName(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr ? w->window_class->name : std::string();
}

bool EnableWindow(uint32_t window, bool enable) {
  WindowRecord* w = FindWindowRecord(window);
  if (w == nullptr) return false;
  bool was_disabled = !w->enabled;
  if (w->enabled == enable) return was_disabled;
  w->enabled = enable;
  if (enable) w->style &= ~kWsDisabled;
  else w->style |= kWsDisabled;
  w->view->SetEnabled(enable);
  if (!enable && GetFocus() == window) SetFocus(0);
  SendMessage(window, kWmEnable, enable ? 1 : 0, 0);
  return was_disabled;
}

bool IsWindowEnabled(uint32_t window) {
  WindowRecord* w = FindWindowRecord(window);
  return w != nullptr && w->enabled;
}

}  // namespace morven::platform
