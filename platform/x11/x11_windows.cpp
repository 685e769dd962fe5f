#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/x11/x11_connection.h"

namespace morven::platform::x11 {
namespace {

// A window manager puts each program's window (the one with WM_STATE) into a frame of
// its own; frames lie at most this deep below the root.
constexpr int kFrameDepth = 3;
// ICCCM's states of a managed window that a person can see or has minimised.
constexpr long kNormalState = 1, kIconicState = 3;
// How long activation waits for the window manager to hand over the focus.
constexpr int kFocusWaitMs = 1000, kFocusPollMs = 10;

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

// A property's bytes (8-bit formats) or 32-bit items, empty when the window has none.
struct Property {
  Atom type = None;
  int format = 0;
  std::string bytes;
  std::vector<long> items;
};

Property ReadProperty(Display* d, Window w, Atom name) {
  Property p;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after, &data) != Success)
    return p;
  p.type = type;
  p.format = format;
  if (data != nullptr) {
    if (format == 8) p.bytes.assign(reinterpret_cast<char*>(data), count);
    if (format == 32) p.items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    XFree(data);
  }
  return p;
}

// The program's window at or below a child of the root: the one with WM_STATE.
Window ClientBelow(Display* d, Window w, Atom wm_state, int depth) {
  if (ReadProperty(d, w, wm_state).type != None) return w;
  if (depth == 0) return None;
  Window root = None, parent = None, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = count; i-- > 0 && found == None;) found = ClientBelow(d, children[i], wm_state, depth - 1);
  if (children != nullptr) XFree(children);
  return found;
}

// The program's window for a child of the root, or None when it is none a person
// sees: a managed window in the normal or minimised state, or (without a window
// manager) a mapped window that is no menu or tooltip.
Window ProgramWindow(Display* d, Window child) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, child, &attributes) || attributes.override_redirect) return None;
  Atom wm_state = Intern(d, "WM_STATE");
  if (Window client = ClientBelow(d, child, wm_state, kFrameDepth); client != None) {
    Property state = ReadProperty(d, client, wm_state);
    bool shown = !state.items.empty() && (state.items[0] == kNormalState || state.items[0] == kIconicState);
    return shown ? client : None;
  }
  return attributes.map_state == IsViewable ? child : None;
}

std::string Cp1252OfUtf8(const std::string& utf8) {
  std::string out;
  Utf8ToCp1252(utf8, out);  // characters outside the code page are left out
  return out;
}

// _NET_WM_NAME (UTF-8), else WM_NAME (Latin-1, whose printable part Windows-1252
// shares, or UTF-8).
std::string TitleOf(Display* d, Window w) {
  Atom utf8 = Intern(d, "UTF8_STRING");
  Property name = ReadProperty(d, w, Intern(d, "_NET_WM_NAME"));
  if (name.type == utf8) return Cp1252OfUtf8(name.bytes);
  name = ReadProperty(d, w, XA_WM_NAME);
  return name.type == utf8 ? Cp1252OfUtf8(name.bytes) : name.bytes;
}

int32_t ProcessOf(Display* d, Window w) {
  Property pid = ReadProperty(d, w, Intern(d, "_NET_WM_PID"));
  return pid.items.empty() ? 0 : static_cast<int32_t>(pid.items[0]);
}

bool WindowManagerRuns(Display* d) {
  return !ReadProperty(d, DefaultRootWindow(d), Intern(d, "_NET_SUPPORTING_WM_CHECK")).items.empty();
}

// Asks the window manager to activate the window, as a desktop's task bar does.
void RequestActivation(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = Intern(d, "_NET_ACTIVE_WINDOW");
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // the request comes from a pager-like tool, not the window's program
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The child of the root that holds the window (the window itself, or its frame).
Window TopOf(Display* d, Window w) {
  while (w != None) {
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return None;
    if (children != nullptr) XFree(children);
    if (parent == root) return w;
    w = parent;
  }
  return None;
}

// Whether the keyboard focus lies in the window or in its frame.
bool FocusWithin(Display* d, Window w) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (focus == None || focus == PointerRoot) return false;
  return focus == w || TopOf(d, focus) == TopOf(d, w);
}

}  // namespace

std::vector<HostTopLevel> TopLevelWindows() {
  std::vector<HostTopLevel> found;
  Display* d = Connection();
  if (d == nullptr) return found;
  ErrorTrap trap(d);
  Window root = None, parent = None, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return found;
  const int32_t own = getpid();
  for (unsigned int i = count; i-- > 0;) {  // the list runs bottom to top
    Window w = ProgramWindow(d, children[i]);
    if (w == None) continue;
    int32_t process = ProcessOf(d, w);
    if (process == own) continue;  // the runtime's windows are its own tree's
    found.push_back(HostTopLevel{w, TitleOf(d, w), process});
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool WindowExists(uint64_t id) {
  Display* d = Connection();
  if (d == nullptr) return false;
  ErrorTrap trap(d);
  XWindowAttributes attributes;
  return XGetWindowAttributes(d, static_cast<Window>(id), &attributes) != 0 && !trap.Failed();
}

std::string WindowTitle(uint64_t id) {
  Display* d = Connection();
  if (d == nullptr) return {};
  ErrorTrap trap(d);
  return TitleOf(d, static_cast<Window>(id));
}

// The window manager is asked first; the focus is then also set directly, which is
// all there is without a window manager. Waits a little for the focus to arrive, so
// the first key does not go to the window that had it.
bool Activate(uint64_t id) {
  Display* d = Connection();
  if (d == nullptr) return false;
  ErrorTrap trap(d);
  auto w = static_cast<Window>(id);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, w, &attributes) || trap.Failed()) return false;
  if (WindowManagerRuns(d)) RequestActivation(d, w);
  XRaiseWindow(d, w);
  if (attributes.map_state == IsViewable) XSetInputFocus(d, w, RevertToParent, CurrentTime);
  for (int waited = 0; waited < kFocusWaitMs && !FocusWithin(d, w); waited += kFocusPollMs) {
    timespec pause{0, kFocusPollMs * 1000000L};
    nanosleep(&pause, nullptr);
  }
  return true;  // it existed when asked; one that vanished since takes no keys anyway
}

}  // namespace morven::platform::x11

namespace morven::platform::x11 {

bool FocusInOtherProgram() {
  Display* d = Connection();
  if (d == nullptr) return false;
  ErrorTrap trap(d);
  Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (focus == None || focus == PointerRoot) return false;
  Window top = TopOf(d, focus);
  Window program = top != None ? ProgramWindow(d, top) : None;
  return program != None && ProcessOf(d, program) != getpid();
}

}  // namespace morven::platform::x11
