// The partner protocol (texts to PartnerWindow, the announcement broadcast) and the
// window search by title. The partner may be a window of this runtime or the main
// window of another runtime (platform/user/remote_windows.h); the search also finds
// other programs' windows on the desktop.
#include "system/process/partner_commands.h"

#include <algorithm>
#include <string>

#include "console/event_state.h"
#include "console/main_window.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/atoms.h"
#include "platform/codepage.h"
#include "platform/posix/host/low_memory.h"
#include "platform/user/host_desktop.h"
#include "platform/user/message_queue.h"
#include "platform/user/remote_windows.h"
#include "platform/user/window_driver.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

using platform::kMsgPartnerAnnounce;
using platform::kMsgPartnerHello;
using platform::kMsgPartnerText;

// How long one look for the partner's answer sleeps before it checks that the
// partner still runs.
constexpr int32_t kAnswerPollMs = 200;

// The top-level windows of the runtime, topmost first.
template <typename Visit>
void ForEachTopLevelWindow(Visit visit) {
  uint32_t w = platform::GetWindow(platform::DesktopWindow(), platform::kGwChild);
  for (w = w != 0 ? platform::GetWindow(w, platform::kGwHwndFirst) : 0; w != 0;
       w = platform::GetWindow(w, platform::kGwHwndNext))
    if (!visit(w)) return;
}

// A text for a window of this runtime: a zero-terminated block below 2 GiB whose
// address is lParam, freed when the partner has answered.
struct LocalText {
  void* block = nullptr;
  size_t size = 0;
  explicit LocalText(const std::string& text) : size(text.size() + 1) {
    block = platform::AllocateLowMemory(size);
    if (block != nullptr) std::copy(text.begin(), text.end(), static_cast<char*>(block));
  }
  ~LocalText() {
    if (block != nullptr) platform::FreeLowMemory(block, size);
  }
  int32_t Address() const { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(block)); }
};

// Handles the messages as they come until the partner's answer (996) arrives, which is
// taken without being dispatched. A partner in another runtime that ends without
// answering ends the wait.
void WaitForPartnerAnswer(uint32_t partner) {
  bool remote = platform::IsRemoteWindow(partner);
  while (true) {
    platform::Message m;
    if (platform::PeekMessage(m, true)) {
      if (m.number == kMsgPartnerHello) return;
      if (m.number == platform::kWmQuit) {
        platform::PostQuitMessage();  // the quit is the pump's to handle
        return;
      }
      platform::TranslateMessage(m);
      platform::DispatchMessage(m);
      continue;
    }
    if (remote ? !platform::RemoteWindowAlive(partner) : !platform::IsWindow(partner)) return;
    platform::CurrentWindowDriver().wait_for_events(kAnswerPollMs);
  }
}

// Whether a title (its first 254 bytes, as WM_GETTEXT's buffer of 255 holds them)
// begins with the wanted text, which is in capitals.
bool TitleBeginsWith(std::string_view title, std::string_view wanted) {
  title = title.substr(0, std::min<size_t>(title.size(), 254));
  if (title.size() < wanted.size()) return false;
  for (size_t i = 0; i < wanted.size(); ++i)
    if (platform::Cp1252Upper(title[i]) != wanted[i]) return false;
  return true;
}

const ShutdownStep kPartnerLinkAtEnd{ShutdownPhase::DestroyWindows, "partner link", platform::CloseRemoteLink};

}  // namespace

void PostTextCommand() {
  ReadArgument(' ', kKindString);
  std::string text(StringValue.View());
  LineHandled = true;
  uint32_t partner = Events.partner_window;
  if (platform::IsRemoteWindow(partner)) {
    if (!platform::PostToRemoteWindow(partner, kMsgPartnerText, MainWindow.handle, 0, text)) return;
    WaitForPartnerAnswer(partner);
    return;
  }
  if (!platform::IsWindow(partner)) return;  // posting fails: nothing to wait for
  LocalText block(text);
  platform::PostMessage(platform::Message{partner, kMsgPartnerText, MainWindow.handle, block.Address()});
  WaitForPartnerAnswer(partner);
}

void SendAtomsCommand() {
  ReadArgument(',', kKindString);
  std::string a(StringValue.View());
  ReadArgument(' ', kKindString);
  std::string b(StringValue.View());
  LineHandled = true;
  uint16_t atom_a = platform::AddAtom(a), atom_b = platform::AddAtom(b);
  int32_t atoms = static_cast<int32_t>(atom_a | (static_cast<uint32_t>(atom_b) << 16));
  ForEachTopLevelWindow([&](uint32_t w) {
    platform::SendMessage(w, kMsgPartnerAnnounce, MainWindow.handle, atoms);
    return true;
  });
  platform::PostToAllRuntimes(kMsgPartnerAnnounce, MainWindow.handle, a + std::string(1, '\0') + b);
  platform::DeleteAtom(atom_a);
  platform::DeleteAtom(atom_b);
}

// 0xE7: the first top-level window whose title begins with t (letter case ignored):
// the runtime's own, then other programs' on the desktop, each from the top; 0 when
// there is none.
void FindWindowByTitleFunction() {
  ReadArgument(')', kKindString);
  std::string wanted(StringValue.View());
  for (char& c : wanted) c = platform::Cp1252Upper(c);
  uint32_t found = 0;
  ForEachTopLevelWindow([&](uint32_t w) {
    if (TitleBeginsWith(platform::WindowText(w), wanted)) found = w;
    return found == 0;
  });
  const platform::HostDesktop* desktop = platform::CurrentHostDesktop();
  if (found == 0 && desktop != nullptr) {
    for (const platform::HostTopLevel& w : desktop->top_level_windows()) {
      if (!TitleBeginsWith(w.title, wanted)) continue;
      found = platform::RemoteWindowForDesktopWindow(w.id, w.process);
      break;
    }
  }
  IntegerResult(static_cast<int32_t>(found));
}

}  // namespace morven
