#pragma once
// Who works the program's windows: answers its boxes, menus and dialogs, and acts while
// it waits for input. platform/user asks this driver wherever a person would act and
// knows nothing of scripts or headless runs. A person at the host is HostPerson (the
// host's own boxes and dialogs, the host's events); platform/automation installs the
// input script in front of that person, or in a headless run in front of nobody.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run/automation_contract.h"
#include "platform/user/window_driver.h"

namespace morven::platform {

// What a file dialog was answered with: a host path the host's dialog gave (UTF-8), or
// text typed in answer (UTF-8; a host path or a program's file name as written).
struct FileChoice {
  std::string text;
  bool typed = false;
};

// How one of the runtime's own dialogs (built of its controls) goes.
struct OwnDialogTurn {
  enum class Kind {
    Run,     // it is shown and worked, by a person or by the script's control lines
    Answer,  // it is answered with `text` without being worked
    Cancel,  // it is cancelled without being shown
  };
  Kind kind = Kind::Cancel;
  std::string text;                // Answer: the text (Windows-1252)
  std::optional<ScriptLine> line;  // Answer: the script line that gave it, for ScriptLineDoesNotFit

  static OwnDialogTurn Of(Kind kind) {
    OwnDialogTurn turn;
    turn.kind = kind;
    return turn;
  }
};

struct UserDriver {
  // The button that answers a message box: one of `buttons` (in order); the style's
  // default is `default_button`.
  int32_t (*answer_message_box)(std::string_view text, std::string_view caption, uint32_t style,
                                const std::vector<int32_t>& buttons, int32_t default_button);
  // The item chosen from a pop-up menu open at the window's client point (`offered`
  // tells whether an identifier is an item that can be chosen), or nothing.
  std::optional<uint32_t> (*answer_popup_menu)(uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y,
                                               const std::function<bool(uint32_t)>& offered);
  // The answer to a file-open, file-save or folder dialog (initial: a host path, UTF-8,
  // or empty), or nothing when it was cancelled.
  std::optional<FileChoice> (*answer_file_dialog)(FileDialogKind kind, std::string_view title_utf8,
                                                  std::string_view filter, std::string_view initial_host_path);
  // How the runtime's own dialog about to open goes.
  OwnDialogTurn (*turn_of_own_dialog)();
  // No message is queued while the program waits: act once (or let time pass until
  // there is something to do).
  void (*act_while_program_waits)();
};

void SetUserDriver(const UserDriver* driver);
const UserDriver& CurrentUserDriver();

// A person at the host: the host's boxes, menus and dialogs, and the host's events.
const UserDriver& HostPerson();

}  // namespace morven::platform
