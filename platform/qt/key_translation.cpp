// Host keys as Windows' virtual-key codes.
#include <QKeyEvent>

#include "platform/codepage.h"
#include "platform/qt/qt_driver.h"
#include "platform/user/input/keys.h"
#include "platform/user/input/user_input.h"
#include "platform/user/message_queue.h"

namespace morven::platform {

// Letters, digits and F1 to F24 are contiguous in both codings, so they map by offset: Qt's F5
// becomes kVkF1 + 4. Digits typed on the keypad become numpad codes instead.
uint8_t VirtualKeyOf(const QKeyEvent& e) {
  int key = e.key();
  bool ctrl = e.modifiers() & Qt::ControlModifier;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint8_t>(kVkF1 + (key - Qt::Key_F1));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint8_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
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
    // Ctrl with Pause is reported as Cancel, as Windows reports Ctrl+Break.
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
  // Any other printable ASCII key takes the code of the key that types that character; everything
  // else becomes kVkPacket.
  if (key >= 0x20 && key < 0x7F) return KeyForChar(static_cast<uint8_t>(key)).vk;
  return kVkPacket;
}

// Alt or a system key makes the message a system key message. The key state is noted before
// posting. A press carries its first typed character in code page 1252, or -1 when it types none.
// The message is marked for the focus window, with fallback as its window.
void PostKeyMessage(uint32_t fallback, const QKeyEvent& e, bool down) {
  uint8_t vk = VirtualKeyOf(e);
  bool alt = e.modifiers() & Qt::AltModifier;
  bool system = alt || IsSystemKey(vk);
  int character = -1;
  if (!down) NoteKeyUp(vk);
  if (down) {
    NoteKeyDown(vk);
    QString text = e.text();
    if (!text.isEmpty()) character = UnicodeToCp1252(text.toUcs4().value(0));
  }
  // The repeat count is 1. An auto-repeated press also sets the previous-state bit; a release sets
  // the previous-state and transition bits; Alt adds the context bit, as in Windows' key messages.
  int32_t param = down ? (e.isAutoRepeat() ? 0x40000001 : 1) : static_cast<int32_t>(0xC0000001u);
  if (alt) param |= 0x20000000;
  uint32_t number = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
  Message m{fallback, number, vk, param, character};
  m.to_focus = true;
  PostMessage(m);
}

}  // namespace morven::platform
