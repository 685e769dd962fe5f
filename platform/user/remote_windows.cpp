/*
 * Gives local handles to windows outside the runtime. Each RemoteWindow record is owned by
 * g_remote and registered under a handle. A record is known by the link address of another
 * runtime, by a desktop window id, or by both once a runtime met on the link is found on the
 * desktop. Outgoing messages travel over the partner link, with the main window sent as a "sender"
 * flag. Incoming ones get that flag turned back into the sender's handle, texts copied into low
 * memory, and announcement names turned into atoms. Texts and announcements are answered with a
 * hello, and everything is posted to the main window.
 */
#include "platform/user/remote_windows.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/atoms.h"
#include "platform/codepage.h"
#include "platform/handles.h"
#include "platform/posix/host/low_memory.h"
#include "platform/posix/process/partner_link.h"
#include "platform/run/automation_contract.h"
#include "platform/user/host_desktop.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_driver.h"
#include "platform/user/windows/window.h"

namespace morven::platform {
namespace {

struct RemoteWindow {
  std::string address;      // another runtime's link address; empty for other programs
  uint64_t desktop_id = 0;  // the desktop's window, 0 when not known
  uint32_t handle = 0;
};

// Records are never erased here, so the pointers registered with the handles stay valid.
std::vector<std::unique_ptr<RemoteWindow>> g_remote;

// Copies of received texts, kept for the program for a while.
constexpr size_t kKeptTexts = 16;
struct TextBlock {
  void* block = nullptr;
  size_t size = 0;
};
// A ring: g_next_text is the slot reused next, and its old block is freed on reuse, so a copy
// outlives the next 15 kept texts.
std::array<TextBlock, kKeptTexts> g_texts{};
size_t g_next_text = 0;

RemoteWindow* RemoteOf(uint32_t handle) {
  return static_cast<RemoteWindow*>(FindHandle(handle, HandleKind::RemoteWindow));
}

RemoteWindow& NewRemoteWindow(const std::string& address, uint64_t desktop_id) {
  auto r = std::make_unique<RemoteWindow>();
  r->address = address;
  r->desktop_id = desktop_id;
  r->handle = NewHandle(HandleKind::RemoteWindow, r.get());
  g_remote.push_back(std::move(r));
  return *g_remote.back();
}

uint32_t RemoteWindowFor(const std::string& address) {
  for (auto& r : g_remote)
    if (r->address == address) return r->handle;
  // A sender not met before gets a record with no desktop id.
  return NewRemoteWindow(address, 0).handle;
}

// A zero-terminated copy of the text below 2 GiB (its address fits lParam and goes
// to library calls); 0 when there is no memory.
int32_t KeepText(const std::string& text) {
  TextBlock& slot = g_texts[g_next_text];
  // The index advances before the allocation, so a failed allocation still uses up the slot.
  g_next_text = (g_next_text + 1) % kKeptTexts;
  if (slot.block != nullptr) FreeLowMemory(slot.block, slot.size);
  slot.size = text.size() + 1;
  slot.block = AllocateLowMemory(slot.size);
  if (slot.block == nullptr) return 0;
  std::memcpy(slot.block, text.data(), text.size());
  // Truncating to int32_t keeps the address intact only because low memory lies below 2 GiB.
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(slot.block));
}

LinkMessage ToLink(uint32_t number, uint32_t wparam, int32_t lparam, std::string_view text) {
  LinkMessage m;
  m.number = number;
  // A wparam of 0 is never flagged. The main window is sent as 0 with the flag, and the receiver
  // puts its handle for this runtime in its place.
  m.wparam_is_sender = wparam != 0 && wparam == MainHostWindow();
  m.wparam = m.wparam_is_sender ? 0 : wparam;
  m.lparam = lparam;
  m.text = std::string(text);
  return m;
}

void LogPartnerText(const char* direction, std::string_view text) {
  LogEvent(std::string("{\"event\":\"partner\",\"direction\":\"") + direction +
           "\",\"message\":1000,\"text\":" + JsonString(Cp1252ToUtf8(text)) + "}");
}

// The answer a partner gives: 996 with its window.
void AnswerHello(const std::string& address) {
  // Passing MainHostWindow makes ToLink send it as the sender flag.
  SendLinkMessage(address, ToLink(kMsgPartnerHello, MainHostWindow(), 0, {}));
}

// The lParam of an announcement: the atoms of its two names.
int32_t AnnouncementAtoms(const std::string& names) {
  // Split at the first zero byte. "A\0B" gives atom A in the low 16 bits and atom B in the high
  // ones; without a zero the high half is 0.
  size_t zero = names.find('\0');
  uint16_t a = AddAtom(names.substr(0, zero));
  uint16_t b = zero == std::string::npos ? 0 : AddAtom(names.substr(zero + 1));
  return static_cast<int32_t>(a | (static_cast<uint32_t>(b) << 16));
}

}  // namespace

void OpenRemoteLink() {
  // Nothing happens when the link is already open or cannot be opened. Otherwise the window driver
  // watches its descriptor, so waits wake on link traffic.
  if (PartnerLinkFd() >= 0 || !OpenPartnerLink()) return;
  CurrentWindowDriver().watch_readable(PartnerLinkFd());
}

bool IsRemoteWindow(uint32_t handle) { return RemoteOf(handle) != nullptr; }

uint32_t RemoteWindowForDesktopWindow(uint64_t desktop_id, int32_t process) {
  // A known desktop id wins first; next, a link-only record of the same runtime adopts the id, so
  // one handle stands for both; otherwise a new record is made, with an empty address for a
  // process with no link.
  for (auto& r : g_remote)
    if (r->desktop_id == desktop_id) return r->handle;
  std::string address = LinkAddressOfProcess(process);
  for (auto& r : g_remote) {
    if (!address.empty() && r->address == address && r->desktop_id == 0) {
      r->desktop_id = desktop_id;  // the partner runtime's window, met on the desktop
      return r->handle;
    }
  }
  return NewRemoteWindow(address, desktop_id).handle;
}

uint64_t DesktopWindowOf(uint32_t window) {
  RemoteWindow* r = RemoteOf(window);
  return r != nullptr ? r->desktop_id : 0;
}

bool ActivateDesktopWindow(uint32_t window) {
  uint64_t id = DesktopWindowOf(window);
  const HostDesktop* desktop = CurrentHostDesktop();
  return id != 0 && desktop != nullptr && desktop->activate(id);
}

std::optional<std::string> DesktopWindowTitle(uint32_t window) {
  uint64_t id = DesktopWindowOf(window);
  const HostDesktop* desktop = CurrentHostDesktop();
  if (id == 0 || desktop == nullptr) return std::nullopt;
  return desktop->window_title(id);
}

bool RemoteWindowAlive(uint32_t window) {
  RemoteWindow* r = RemoteOf(window);
  if (r == nullptr) return false;
  // A runtime counts as alive by its link address; any other program by its desktop window still
  // existing.
  if (!r->address.empty()) return LinkAddressAlive(r->address);
  const HostDesktop* desktop = CurrentHostDesktop();
  return desktop != nullptr && desktop->window_exists(r->desktop_id);
}

bool PostToRemoteWindow(uint32_t window, uint32_t number, uint32_t wparam, int32_t lparam, std::string_view text) {
  RemoteWindow* r = RemoteOf(window);
  // Only partner texts are logged.
  if (r == nullptr || r->address.empty()) return false;  // other programs take no messages
  if (number == kMsgPartnerText) LogPartnerText("out", text);
  return SendLinkMessage(r->address, ToLink(number, wparam, lparam, text));
}

void PostToAllRuntimes(uint32_t number, uint32_t wparam, std::string_view text) {
  // A broadcast always carries lParam 0.
  LinkMessage m = ToLink(number, wparam, 0, text);
  for (const std::string& address : OtherRuntimeAddresses()) SendLinkMessage(address, m);
}

void ReceiveRemoteMessages() {
  // Drains the link completely on each call.
  while (std::optional<LinkMessage> m = ReceiveLinkMessage()) {
    uint32_t sender = RemoteWindowFor(m->sender);
    int32_t lparam = m->lparam;
    if (m->number == kMsgPartnerText) {
      LogPartnerText("in", m->text);
      lparam = KeepText(m->text);
      // Hello goes back even when no main window exists, in which case the message itself is
      // dropped.
      AnswerHello(m->sender);
    } else if (m->number == kMsgPartnerAnnounce) {
      lparam = AnnouncementAtoms(m->text);
      AnswerHello(m->sender);
    }
    if (uint32_t main = MainHostWindow(); main != 0)
      PostMessage(Message{main, m->number, m->wparam_is_sender ? sender : m->wparam, lparam});
  }
}

// Records and kept texts stay as they are.
void CloseRemoteLink() { ClosePartnerLink(); }

}  // namespace morven::platform
