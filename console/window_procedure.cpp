/*
 * Turns the messages of the main window and the runtime's dialogs into the shared Events state,
 * the menu command and the key queue that the wait commands and other commands poll. Creation
 * allocates the text grid and measures the fonts. Destruction releases the mirror context, the
 * BackingBitmap and the grid, then posts quit. DialogMessage is the part shared by the runtime's
 * dialog windows and the template dialogs; whatever is not handled goes to DefDlgProc or
 * DefWindowProc, depending on whether the main window uses the dialog procedure. Input is also
 * reported through PushKey: 4 on resize, 13 and 2 for Enter and Escape, 1 and 255 for control
 * notifications.
 */
#include "console/window_procedure.h"

#include "console/event_state.h"
#include "console/main_window.h"
#include "console/message_pump.h"
#include "console/screen/scroll_bar_rule.h"
#include "console/screen/text_screen.h"
#include "platform/gdi/drawing.h"
#include "platform/user/dialogs/dialog_manager.h"
#include "platform/user/dialogs/modal_dialog.h"
#include "platform/user/input/keys.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

// Sent by a partner to announce itself; its wparam becomes partner_window, to which
// EndPartnerCommand posts the goodbye.
constexpr uint32_t kPartnerHello = 996;

uint16_t LowWord(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
uint16_t HighWord(uint32_t v) { return static_cast<uint16_t>(v >> 16); }

// x is the low 16 bits and y the high 16, unsigned: lparam 0x00140032 gives x 50 and y 20, and a
// negative coordinate comes out above 32767.
void SetMouse(int32_t lparam) {
  Events.mouse_x = LowWord(static_cast<uint32_t>(lparam));
  Events.mouse_y = HighWord(static_cast<uint32_t>(lparam));
}

void CreationMessage(uint32_t window) {
  MainWindow.handle = window;
  MainWindow.created = true;
  // The grid is sized from screen_width and screen_height, so these must be set before the window
  // is created.
  AllocateTextGrid(MainWindow.screen_width, MainWindow.screen_height);
  // TargetContext must be set first, because MeasureTextFonts selects fonts into it.
  TargetContext = platform::WindowContext(window);
  MeasureTextFonts();
}

void DestructionMessage() {
  // The bitmap MirrorContext held at first is selected back before deleting it, so BackingBitmap
  // is no longer selected when it is deleted.
  if (MirrorContext != 0) {
    platform::SelectObject(MirrorContext, MainWindow.bitmap_replaced);
    platform::DeleteContext(MirrorContext);
  }
  platform::DeleteObject(BackingBitmap);
  MirrorContext = 0;
  TargetContext = 0;
  BackingBitmap = 0;
  // FreeTextGrid keeps the screen text, so ScreenTextUtf8 can still report it after the window is
  // gone.
  FreeTextGrid();
  CursorColumn = 0;
  CursorRow = 0;
  platform::PostQuitMessage();
  MainWindow.created = false;
}

// With PaintMode above 0 the window is repainted from the BackingBitmap; otherwise
// the program is told that it must redraw.
void PaintRequest(uint32_t window) {
  platform::BeginPaint(window);
  // Without MirrorContext there is nothing to copy from, so the program is asked to redraw even in
  // a positive paint mode.
  if (MainWindow.paint_mode > 0 && MirrorContext != 0)
    platform::BitBlt(platform::WindowContext(window), 0, 0, MainWindow.screen_width, MainWindow.screen_height,
                     MirrorContext, 0, 0);
  else Events.paint_requested = true;
  platform::EndPaint(window);
}

void MenuOrControlCommand(const platform::Message& m) {
  // lparam is the control's window for a control command and 0 for a menu command.
  Events.focus_window = static_cast<uint32_t>(m.lparam);
  if (m.lparam == 0) {
    Events.mouse_x = Events.mouse_y = 0;
    Events.left_button = Events.right_button = false;
    uint16_t id = LowWord(m.wparam);
    // A menu id is reported as itself and kLeerMenuCommand as 255; a control's id is negated
    // below, so control 7 gives -7 and stays apart from menu ids.
    SetMenuCommand(id == platform::kLeerMenuCommand ? 255 : static_cast<int16_t>(id));
  } else {
    SetMenuCommand(static_cast<int16_t>(-static_cast<int32_t>(LowWord(m.wparam))));
  }
}

void DialogCommand(const platform::Message& m) {
  uint16_t high = HighWord(m.wparam);
  uint8_t low_byte = static_cast<uint8_t>(m.wparam & 0xFF);
  // Low byte 1 or 2 with no control and high word 0 is Enter or Escape; high word 1 pushes 1; any
  // other notification from a control focuses it and pushes 255.
  if (m.lparam == 0 && high == 0 && low_byte == 1) {
    // Enter without a default button.
    PushKey(13);
    platform::SetFocus(platform::GetWindow(platform::GetFocus(), platform::kGwHwndNext));
  } else if (m.lparam == 0 && high == 0 && low_byte == 2) {
    platform::SetFocus(0);  // Escape
    PushKey(2);
  } else if (high == 1) {
    PushKey(1);
  } else if (high == 0 && m.lparam != 0) {
    platform::SetFocus(static_cast<uint32_t>(m.lparam));
    Events.focus_window = platform::GetFocus();
    PushKey(255);
  } else if (m.lparam == 0 && high == 0) {
    MenuOrControlCommand(m);
  }
}

// A child click in a window that navigates like a dialog.
void DialogChildClick(const platform::Message& m) {
  uint16_t what = LowWord(m.wparam);
  if (what == platform::kWmLButtonDown) {
    std::string focused = platform::WindowClassName(platform::GetFocus());
    // A left click is recorded only when the focused window's class name starts with S or s, and
    // it sets no click flag.
    if (!focused.empty() && (focused[0] == 'S' || focused[0] == 's')) SetMouse(m.lparam);
  } else if (what == platform::kWmRButtonDown) {
    platform::SetFocus(0);
    Events.right_child_click = true;
    Events.left_child_click = false;
    SetMouse(m.lparam);
  }
}

void ChildClick(const platform::Message& m) {
  uint16_t what = LowWord(m.wparam);
  // In dialog mode focus_window is not updated here.
  if (MainWindow.dialog_procedure) {
    DialogChildClick(m);
    return;
  }
  if (what == platform::kWmLButtonDown) {
    Events.left_child_click = true;
    Events.right_child_click = false;
    SetMouse(m.lparam);
  } else if (what == platform::kWmRButtonDown) {
    Events.right_child_click = true;
    Events.left_child_click = false;
    SetMouse(m.lparam);
  }
  Events.focus_window = platform::GetFocus();
}

// A scroll message: a scroll bar control's position follows the request.
void ScrollMessage(const platform::Message& m) {
  Events.focus_window = platform::GetFocus();
  ApplyScrollBarRule(m);
  // Pushing 255 lets a waiting program see the scroll as input.
  PushKey(255);
}

// A command in one of the runtime's dialog windows.
void DialogWindowCommand(const platform::Message& m) {
  uint16_t high = HighWord(m.wparam);
  uint8_t low_byte = static_cast<uint8_t>(m.wparam & 0xFF);
  // Unlike DialogCommand, Enter and Escape are recognised whatever the high word, and menu
  // commands are not passed on.
  if (m.lparam == 0 && low_byte == 1) {
    PushKey(13);
    platform::SetFocus(platform::GetWindow(platform::GetFocus(), platform::kGwHwndNext));
  } else if (m.lparam == 0 && low_byte == 2) {
    platform::SetFocus(0);
    PushKey(2);
  } else if (high == 0 && LowWord(m.wparam) != 0) {
    platform::SetFocus(static_cast<uint32_t>(m.lparam));
    Events.focus_window = platform::GetFocus();
    PushKey(255);
  } else if (high == 1) {
    PushKey(1);
  }
}

// What the runtime's dialog windows and the dialogs from templates do alike with a
// message; true when it is done with, false when the default handling follows.
bool DialogMessage(const platform::Message& m) {
  // Recorded first, so the program sees every message, whether handled here or not.
  Events.last_message = LastMessageState{m.window, m.number, m.wparam, m.lparam};
  Events.dialog_window = m.window;
  switch (m.number) {
    case platform::kWmPaint:
      // From paint mode 2 upwards no redraw is requested; returning false leaves the painting
      // itself to DefDlgProc.
      if (MainWindow.paint_mode < 2) Events.paint_requested = true;
      return false;
    case platform::kWmSetFocus:
      Events.focus_window = platform::GetFocus();
      Events.has_focus = true;
      return true;
    case platform::kWmCommand: DialogWindowCommand(m); return true;
    case platform::kWmTimer:
      // Only timer 1, the number StartTimerCommand uses, counts.
      if (m.wparam == 1) Events.timer_fired = true;
      return false;
    case platform::kWmHScroll:
    case platform::kWmVScroll: ScrollMessage(m); return true;
    case platform::kWmParentNotify: DialogChildClick(m); return true;
    default: return false;
  }
}

void ButtonMessage(const platform::Message& m, bool left, bool down) {
  SetMouse(m.lparam);
  if (left) {
    Events.left_button = down;
    // Pressing one button clears the other's flag; releasing a button clears only its own.
    if (down) Events.right_button = false;
  } else {
    Events.right_button = down;
    if (down) Events.left_button = false;
  }
  // Any click in the main window takes the focus back from a control.
  platform::SetFocus(MainWindow.handle);
  Events.focus_window = MainWindow.handle;
}

}  // namespace

int32_t MainWindowProcedure(const platform::Message& m) {
  Events.last_message = LastMessageState{m.window, m.number, m.wparam, m.lparam};
  switch (m.number) {
    case platform::kWmCreate: CreationMessage(m.window); return 0;
    case platform::kWmDestroy: DestructionMessage(); return 0;
    case platform::kWmMove: return 0;
    case platform::kWmSize: PushKey(4); return 0;
    case platform::kWmSetFocus:
      Events.focus_window = platform::GetFocus();
      Events.has_focus = true;
      return 0;
    case platform::kWmKillFocus: Events.has_focus = false; return 0;
    case platform::kWmPaint: PaintRequest(m.window); return 0;
    case platform::kWmGetMinMaxInfo:
      // Only after creation, since MeasureTextFonts needs TargetContext.
      if (MainWindow.created) MeasureTextFonts();
      return 0;
    case platform::kWmKeyDown:
      // The cancel key halts the program with 255 before the key is recorded.
      if (m.wparam == platform::kVkCancel) Halt(255);
      // Only the low byte of the virtual key code is kept.
      Events.last_key_down = static_cast<uint8_t>(m.wparam & 0xFF);
      return 0;
    case platform::kWmChar: PushKey(static_cast<uint8_t>(m.wparam)); return 0;
    case platform::kWmCommand:
      if (MainWindow.dialog_procedure) DialogCommand(m);
      else MenuOrControlCommand(m);
      return 0;
    case platform::kWmTimer:
      if (m.wparam == 1) Events.timer_fired = true;
      return 0;
    case platform::kWmHScroll:
    case platform::kWmVScroll: ScrollMessage(m); return 0;
    case platform::kWmMouseMove: SetMouse(m.lparam); return 0;
    case platform::kWmLButtonDown: ButtonMessage(m, true, true); return 0;
    case platform::kWmLButtonUp: ButtonMessage(m, true, false); return 0;
    case platform::kWmRButtonDown: ButtonMessage(m, false, true); return 0;
    case platform::kWmRButtonUp: ButtonMessage(m, false, false); return 0;
    case platform::kWmParentNotify: ChildClick(m); return 0;
    case kPartnerHello: Events.partner_window = m.wparam; return 0;
    default: return MainWindow.dialog_procedure ? platform::DefDlgProc(m) : platform::DefWindowProc(m);
  }
}

int32_t DialogWindowProcedure(const platform::Message& m) {
  bool done = DialogMessage(m);
  // The resize key is pushed whatever DialogMessage returned.
  if (m.number == platform::kWmSize) PushKey(4);
  return done ? 0 : platform::DefDlgProc(m);
}

int32_t TemplateDialogProcedure(const platform::Message& m) {
  // DialogMessage's result is not used; the procedure always returns 0.
  DialogMessage(m);
  return 0;
}

int32_t TemplateDialogWindowProcedure(const platform::Message& m) {
  // The runtime's standard dialogs answer their own commands; the program never sees them.
  if (platform::OfferToModalDialog(m)) return 0;
  if (TemplateDialogProcedure(m) != 0) return 0;
  return platform::DefDlgProc(m);
}

}  // namespace morven
