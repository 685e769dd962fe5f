// The input script as the user: its lines answer boxes, menus and dialogs, and while
// the program waits they become the window messages a person's actions would make
// ("type", "key", "click", "control", "menu", "close", "wait"). Where the script has
// nothing (or no script was given) the user it stands in front of acts: a person at
// the host, or in a headless run nobody.
#include "platform/automation/scripted_user.h"

#include <optional>
#include <string>

#include "platform/automation/scripted_controls.h"
#include "platform/posix/host/clock.h"
#include "platform/run/automation_contract.h"
#include "platform/run/run_end.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/message_queue.h"
#include "platform/user/windows/window.h"

namespace morven::platform {
namespace {

const UserDriver* g_behind = nullptr;

// ---- Answers to what waits for one ----

// A "wait" line while a box, dialog or menu waits for its answer: the time passes, and
// a signal during it ends the run before the answer is taken.
void Rest(const ScriptLine& line) {
  PassTime(static_cast<uint32_t>(line.number));
  EndRunIfSignalled();
}

int32_t AnswerMessageBox(std::string_view text, std::string_view caption, uint32_t style,
                         const std::vector<int32_t>& buttons, int32_t default_button) {
  while (auto line = NextScriptLine()) {
    if (line->verb == ScriptVerb::Wait) {
      Rest(*line);
      continue;
    }
    if (line->verb == ScriptVerb::Answer) {
      for (int32_t b : buttons)
        if (b == line->number) return b;
    }
    ScriptLineDoesNotFit(*line, "a message box to be answered with one of its buttons");
  }
  return g_behind->answer_message_box(text, caption, style, buttons, default_button);
}

std::optional<uint32_t> AnswerPopupMenu(uint32_t menu, uint32_t window, int32_t client_x, int32_t client_y,
                                        const std::function<bool(uint32_t)>& offered) {
  while (auto line = NextScriptLine()) {
    switch (line->verb) {
      case ScriptVerb::Wait: Rest(*line); continue;
      case ScriptVerb::Cancel: return std::nullopt;
      case ScriptVerb::Menu:
        if (offered(static_cast<uint32_t>(line->number))) return static_cast<uint32_t>(line->number);
        break;
      default: break;
    }
    ScriptLineDoesNotFit(*line, "a context menu (menu ID of one of its items, or cancel)");
  }
  return g_behind->answer_popup_menu(menu, window, client_x, client_y, offered);
}

// What the script says about a dialog that opens.
struct DialogLine {
  enum class Kind { Exhausted, Answer, Cancel, Controls } kind = Kind::Exhausted;
  std::string text;  // Answer: UTF-8, as written
  std::optional<ScriptLine> line;
};

// accepts_file: the dialog takes "file TEXT" lines (file and folder dialogs); the
// others take "text-answer TEXT". "cancel" fits every dialog; "wait" lets time pass.
// has_controls: the dialog is built of the runtime's controls, which "control" lines
// work as a person would (they are left in the script for the dialog's loop).
DialogLine NextDialogLine(bool accepts_file, bool has_controls) {
  while (true) {
    const ScriptLine* next = PeekScriptLine();
    if (next != nullptr && has_controls && next->verb == ScriptVerb::Control)
      return {DialogLine::Kind::Controls, "", std::nullopt};
    auto line = NextScriptLine();
    if (!line) break;
    switch (line->verb) {
      case ScriptVerb::Wait: Rest(*line); continue;
      case ScriptVerb::Cancel: return {DialogLine::Kind::Cancel, "", *line};
      case ScriptVerb::File:
        if (accepts_file) return {DialogLine::Kind::Answer, line->text, *line};
        break;
      case ScriptVerb::TextAnswer:
        if (!accepts_file) return {DialogLine::Kind::Answer, line->text, *line};
        break;
      default: break;
    }
    ScriptLineDoesNotFit(*line, accepts_file   ? "a file dialog (file TEXT or cancel)"
                                : has_controls ? "a dialog (text-answer TEXT, cancel or control lines)"
                                               : "a dialog (text-answer TEXT or cancel)");
  }
  return {};
}

std::optional<FileChoice> AnswerFileDialog(FileDialogKind kind, std::string_view title_utf8, std::string_view filter,
                                           std::string_view initial_host_path) {
  DialogLine said = NextDialogLine(true, false);
  switch (said.kind) {
    case DialogLine::Kind::Answer: return FileChoice{said.text, true};
    case DialogLine::Kind::Cancel: return std::nullopt;
    default: return g_behind->answer_file_dialog(kind, title_utf8, filter, initial_host_path);
  }
}

OwnDialogTurn TurnOfOwnDialog() {
  DialogLine said = NextDialogLine(false, true);
  switch (said.kind) {
    case DialogLine::Kind::Answer:
      return OwnDialogTurn{OwnDialogTurn::Kind::Answer, ScriptTextBytes(said.text), said.line};
    case DialogLine::Kind::Cancel: return OwnDialogTurn::Of(OwnDialogTurn::Kind::Cancel);
    case DialogLine::Kind::Controls: return OwnDialogTurn::Of(OwnDialogTurn::Kind::Run);
    default: return g_behind->turn_of_own_dialog();
  }
}

// ---- Acting while the program waits ----

// A scripted click's button goes up just before the next script line is taken.
std::optional<Message> g_pending_release;

// A "wait MS" line: the user does nothing until this tick count.
bool g_resting = false;
uint32_t g_rest_until = 0;

// The program wait in which a rest last stopped for a timer.
uint64_t g_ticked_wait = UINT64_MAX;

// The characters of a "type" line still to be typed: one goes to the program each
// time it waits, as a person types, so a long line does not overrun the key buffer.
std::string g_typing;
size_t g_typed = 0;

void TypeNextCharacter() {
  auto byte = static_cast<uint8_t>(g_typing[g_typed++]);
  KeyOfChar key = KeyForChar(byte);
  int character = byte == '\n' ? '\r' : byte;
  PostKeyStroke(key.vk, character, false);
}

void TypeText(const std::string& text) {
  g_typing = ScriptTextBytes(text);
  g_typed = 0;
  if (!g_typing.empty()) TypeNextCharacter();
}

void Click(const ScriptLine& line) {
  uint32_t window = MainHostWindow();
  if (ClickControlAt(window, line.x, line.y, line.right_button)) return;
  int32_t where = PointParam(line.x, line.y);
  uint32_t down = line.right_button ? kWmRButtonDown : kWmLButtonDown;
  uint32_t up = line.right_button ? kWmRButtonUp : kWmLButtonUp;
  uint32_t held = line.right_button ? kMkRButton : kMkLButton;
  PostMessage(Message{window, kWmMouseMove, 0, where});
  PostMessage(Message{window, down, held, where});
  g_pending_release = Message{window, up, 0, where};
}

void Perform(const ScriptLine& line) {
  switch (line.verb) {
    case ScriptVerb::Type: TypeText(line.text); break;
    case ScriptVerb::Key: {
      auto vk = static_cast<uint8_t>(line.number);
      PostKeyStroke(vk, CharForKey(vk, false, false), false);
      break;
    }
    case ScriptVerb::Click: Click(line); break;
    case ScriptVerb::Menu:
      PostMessage(Message{MainHostWindow(), kWmCommand, static_cast<uint32_t>(line.number) & 0xFFFFu, 0});
      break;
    case ScriptVerb::Close: CloseMainWindowAsUser(); break;
    case ScriptVerb::Control: PerformControlLine(line); break;
    case ScriptVerb::Wait:
      g_resting = true;
      g_rest_until = TickCount() + static_cast<uint32_t>(line.number);
      break;
    default: ScriptLineDoesNotFit(line, "input (type, key, click, control, menu, close or wait)");
  }
}

// Lets time pass up to `until`, or less when a timer falls due first. Host events are
// delivered meanwhile.
void RestUntil(uint32_t until) {
  uint32_t now = TickCount();
  uint32_t due = 0;
  // A tick that ended nothing in this wait would end nothing the next time: on the
  // virtual clock the rest then passes at once (a period of 100 ms in a wait of 24
  // days would otherwise cost 21 million turns of the loop), with one timer message
  // per timer, as Windows queues at most one.
  const bool timers_matter = !(VirtualClockInUse() && g_ticked_wait == CurrentProgramWait());
  if (timers_matter && NextTimerDue(due) && static_cast<int32_t>(due - until) < 0) {
    until = due;
    g_ticked_wait = CurrentProgramWait();
  }
  int32_t span = static_cast<int32_t>(until - now);
  if (span <= 0) return;
  if (VirtualClockInUse()) PassTime(static_cast<uint32_t>(span));
  else CurrentWindowDriver().wait_for_events(span);
}

void ActWhileProgramWaits() {
  if (g_pending_release) {
    PostMessage(*g_pending_release);
    g_pending_release.reset();
    return;
  }
  if (g_typed < g_typing.size()) {
    TypeNextCharacter();
    return;
  }
  if (g_resting) {
    if (static_cast<int32_t>(g_rest_until - TickCount()) > 0) {
      RestUntil(g_rest_until);
      return;
    }
    g_resting = false;
  }
  if (auto line = NextScriptLine()) {
    Perform(*line);
    return;
  }
  g_behind->act_while_program_waits();
}

const UserDriver kScriptedUser{
    AnswerMessageBox, AnswerPopupMenu, AnswerFileDialog, TurnOfOwnDialog, ActWhileProgramWaits,
};

}  // namespace

const UserDriver& ScriptedUser(const UserDriver& behind) {
  g_behind = &behind;
  return kScriptedUser;
}

}  // namespace morven::platform
