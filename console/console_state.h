#pragma once
// The state of the main window, its text screen and the events the program reads, in
// one place; defined in console/console_state.cpp. The names in comments in capitals
// are the original runtime's.
#include <cstdint>

#include "core/values/short_string.h"

namespace morven {

// ---- Colours

// Set by the TRUECOLOR command: colour numbers are 24-bit (red + 256 green + 65536
// blue); while clear they are 15-bit (red + 32 green + 1024 blue, components 0 to 31).
extern bool TrueColorMode;

// ---- The main window

struct MainWindowState {
  uint32_t handle = 0;                                 // 0 before the window is made
  bool created = false;                                // between the creation and the destruction message
  int32_t placement[4] = {0, 0, 640, 480};             // WindowPlacement: left, top, width, height
  ShortString title{"ZOX-MORVEN\xB2 RUNTIME 6.0-NT"};  // WindowTitle
  uint32_t style_bits = 0x000F0000;                    // WindowStyleBits
  // The options of command 0xF5.
  bool no_menu_bar = false;           // no default menu bar
  bool no_background = false;         // the class has no background brush
  bool popup = false;                 // the window has the popup style
  bool sys_keys_as_commands = false;  // system keys and system commands reach the program as menu commands
  bool sys_menu_as_commands = false;  // system commands (the system menu) reach the program as menu commands
  bool dialog_navigation = false;     // Tab and the arrow keys move between controls
  bool dialog_procedure = false;      // the window got the dialog variant of its procedure
  int32_t screen_width = 0;           // ScreenWidth, read at creation
  int32_t screen_height = 0;          // ScreenHeight
  int32_t paint_mode = 2;             // PaintMode
  uint32_t bitmap_replaced = 0;       // the bitmap the BackingBitmap replaced in MirrorContext
};
extern MainWindowState MainWindow;

// The drawing context of the window (TargetContext), and that of the BackingBitmap
// which keeps the window's picture for repainting (MirrorContext); the drawing commands
// draw on both.
extern uint32_t TargetContext;
extern uint32_t MirrorContext;
extern uint32_t BackingBitmap;

// The brush that clear screen with a colour made (the current fill brush of the
// drawing commands); 0 when none was made.
extern uint32_t CurrentBrush;

// The font the font command made, for graphic text and the controls that take it
// (CurrentFont); 0 while there is none, which stands for the system font.
extern uint32_t CurrentFont;

// ---- The text screen: a grid of character cells with a text cursor

extern int32_t GridColumns;   // 80 at start
extern int32_t GridRows;      // 32 at start
extern int32_t CursorColumn;  // TextCursor, 0-based
extern int32_t CursorRow;     // TextCursor, 0-based
extern uint8_t TextAttr;      // low nibble foreground, high nibble background palette index
extern uint8_t TextFont;      // 0..3: ANSI fixed, OEM fixed, system fixed, system fixed
extern uint8_t EraseFont;     // the tallest measured text font
extern int32_t CellWidth;     // of a cell in the current text font, in pixels
extern int32_t CellHeight;    // of a cell in the current text font, in pixels
extern int32_t TopRow;        // the buffer row shown as text row 0

// ---- Events

// The number of the last menu command, or minus the id of a notifying control; 255 is
// what the single item of the default menu bar delivers (seen as 254 from the next
// statement on).
extern int16_t MenuCommand;

// The message a window procedure saw last, for the message system variables.
struct LastMessageState {
  uint32_t window = 0;
  uint32_t number = 0;
  uint32_t wparam = 0;
  int32_t lparam = 0;
};

// What the window procedures record and the program reads.
struct EventState {
  uint8_t key_buffer[64] = {};     // typed codes not read yet, oldest first
  uint16_t key_count = 0;          // how many of key_buffer are in use
  uint8_t last_char = 0;           // LastChar: 0 none
  uint8_t last_key_down = 0;       // LastKeyDown: 0 none
  uint8_t key_char = 0;            // KeyChar: LastChar when the last wait ended
  uint16_t mouse_x = 0;            // where the mouse was at its last move or click, client pixels
  uint16_t mouse_y = 0;            // likewise
  bool left_button = false;        // the left button went down in the window since the flags were cleared
  bool right_button = false;       // the right button likewise
  bool left_child_click = false;   // the left button went down on a control
  bool right_child_click = false;  // the right button went down on a control
  uint32_t focus_window = 0;       // FocusWindow: the control that had the focus at the last click or command
  bool timer_fired = false;        // TimerFired: the timer ticked since the last read
  bool paint_requested = false;    // PaintRequested: the window needs painting (paint modes 0 and 1)
  bool help_enabled = false;       // the general wait is waiting, so F1 counts as the help key
  bool help_key = false;           // F1 ended the general wait: FocusWindow reads negative
  bool input_seen = false;         // InputSeen: a key or mouse message arrived since the last read
  LastMessageState last_message;   // the message seen last
  uint32_t dialog_window = 0;      // the dialog window that saw a message last: dialog keys go to it
  bool has_focus = false;          // the main window has the keyboard focus
  uint32_t partner_window = 0;     // the partner program's window (message protocol), 0 for none
  bool timer_running = false;      // the program's timer is set
  uint32_t timer_window = 0;       // the window the timer was set on
};
extern EventState Events;

}  // namespace morven
