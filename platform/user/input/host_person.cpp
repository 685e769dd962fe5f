// A person at the host: the host's own boxes, menus and dialogs, and the host's events
// while the program waits.
#include <memory>

#include "platform/posix/host/clock.h"
#include "platform/user/input/user_driver.h"
#include "platform/user/message_queue.h"

namespace morven::platform {
namespace {

// The host's dialog, while this loop dispatches the messages of every window: the
// program's timers keep firing and its windows keep repainting. A quit message
// cancels the dialog and stays for the program's own loop.
std::optional<std::string> AskFileWhilePumping(FileDialogKind kind, std::string_view title_utf8,
                                               std::string_view filter, std::string_view initial_host_path) {
  struct Answer {
    bool finished = false;
    std::optional<std::string> path;
  };
  auto answer = std::make_shared<Answer>();
  CurrentWindowDriver().open_file_dialog(kind, title_utf8, filter, initial_host_path,
                                         [answer](std::optional<std::string> path) {
                                           answer->path = std::move(path);
                                           answer->finished = true;
                                           // Wakes the loop below, which may be waiting for a message.
                                           PostMessage(Message{0, kWmNull});
                                         });
  bool quit = false;
  while (!answer->finished) {
    Message m = GetMessage();
    if (m.number == kWmQuit && !quit) {
      quit = true;
      CurrentWindowDriver().cancel_file_dialog();
      continue;
    }
    if (m.window == 0 && m.number == kWmNull) continue;
    TranslateMessage(m);
    DispatchMessage(m);
  }
  if (quit) PostQuitMessage();
  return answer->path;
}

const UserDriver kHostPerson{
    [](std::string_view text, std::string_view caption, uint32_t style, const std::vector<int32_t>& buttons,
       int32_t default_button) {
      return CurrentWindowDriver().ask_message_box(text, caption, style, buttons, default_button);
    },
    [](uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y, const std::function<bool(uint32_t)>&) {
      return CurrentWindowDriver().ask_popup_menu(menu, window, client_x, client_y);
    },
    [](FileDialogKind kind, std::string_view title_utf8, std::string_view filter,
       std::string_view initial_host_path) -> std::optional<FileChoice> {
      if (auto host = AskFileWhilePumping(kind, title_utf8, filter, initial_host_path)) return FileChoice{*host};
      return std::nullopt;
    },
    [] { return OwnDialogTurn::Of(OwnDialogTurn::Kind::Run); },
    [] {
      // Wait for the host's events, or until the next timer falls due.
      uint32_t due = 0;
      CurrentWindowDriver().wait_for_events(NextTimerDue(due) ? static_cast<int32_t>(due - TickCount()) : -1);
    },
};

const UserDriver* g_user = &kHostPerson;

}  // namespace

void SetUserDriver(const UserDriver* driver) { g_user = driver != nullptr ? driver : &kHostPerson; }

const UserDriver& CurrentUserDriver() { return *g_user; }

const UserDriver& HostPerson() { return kHostPerson; }

}  // namespace morven::platform
