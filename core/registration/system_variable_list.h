#pragma once
// The system variables, one line each: the code (the byte after the type character),
// the name of its enumerator (kSv...), the listing name, the reader and what the
// variable holds. From this list come the SystemVariableCode enum and the readers'
// declarations (core/registration/system_variable_readers.h), the names of the listing tools
// (core/registration/system_variable_names.cpp) and the dispatch table
// (runtime/dispatch_tables.cpp). A reader is a `void NameVariable()` in namespace
// morven, defined in its subsystem's folder: it fills the value registers, which the
// caller has cleared (functions/system_variables.cpp). Some reads clear what they
// report.
// One line per entry, in columns.
// clang-format off
#define MORVEN_SYSTEM_VARIABLES(X) \
  X(0x81, DialogResult,     "DIALOGRESULT",   DialogResultVariable,     "result of the last message box or standard dialog") \
  X(0x82, InputInteger,     "INPUTINT",       InputIntegerVariable,     "last value of the line-input command, integer form") \
  X(0x83, InputLong,        "INPUTLONG",      InputLongVariable,        "last value of the line-input command, long form") \
  X(0x84, InputFloat,       "INPUTFLOAT",     InputFloatVariable,       "last value of the line-input command, float form") \
  X(0x85, InputString,      "INPUTSTR",       InputStringVariable,      "last value of the line-input command, string form") \
  X(0x86, ListLast,         "LISTLAST",       ListLastVariable,         "index of the last StringList entry") \
  X(0x87, InputBoxText,     "INPUTBOXTEXT",   InputBoxTextVariable,     "text of the last confirmed input box") \
  X(0x88, DialogChoice,     "DIALOGCHOICE",   DialogChoiceVariable,     "choice of the last confirmed list or file dialog") \
  X(0x89, MouseX,           "MOUSEX",         MouseXVariable,           "mouse position, x") \
  X(0x8a, MouseY,           "MOUSEY",         MouseYVariable,           "mouse position, y") \
  X(0x8b, MouseButton,      "MOUSEBUTTON",    MouseButtonVariable,      "button state (1 left, 2 right); the read clears the flags") \
  X(0x8c, MenuCommand,      "MENUCOMMAND",    MenuCommandVariable,      "the last menu command") \
  X(0x8d, MciError,         "MCIERROR",       MciErrorVariable,         "error of the last MCI command") \
  X(0x8e, KeyChar,          "KEYCHAR",        KeyCharVariable,          "the last character typed") \
  X(0x8f, KeyDown,          "KEYDOWN",        KeyDownVariable,          "the last key pressed") \
  X(0x90, TargetDc,         "TARGETDC",       TargetDcVariable,         "the drawing context of the window") \
  X(0x91, MirrorDc,         "MIRRORDC",       MirrorDcVariable,         "the drawing context of the window's copy") \
  X(0x92, MainWindow,       "MAINWINDOW",     MainWindowVariable,       "the main window's handle, 0 before it exists") \
  X(0x93, IoResult,         "IORESULT",       IoResultVariable,         "error of the last file operation; the read clears it") \
  X(0x94, ErrorState,       "ERRORSTATE",     ErrorStateVariable,       "error number recorded in the silent error mode; the read clears it") \
  X(0x95, CurrentDrive,     "CURDRIVE",       CurrentDriveVariable,     "the current drive, as \"C:\"") \
  X(0x96, ListIndex,        "LISTINDEX",      ListIndexVariable,        "item last selected in the list dialog") \
  X(0x97, WindowsDirectory, "WINDIR",         WindowsDirectoryVariable, "the Windows directory") \
  X(0x98, SystemDirectory,  "SYSDIR",         SystemDirectoryVariable,  "the system directory") \
  X(0x99, DosVersion,       "DOSVERSION",     DosVersionVariable,       "the DOS version") \
  X(0x9a, WindowsVersion,   "WINVERSION",     WindowsVersionVariable,   "the Windows version") \
  X(0x9b, WindowTop,        "WINTOP",         WindowTopVariable,        "the main window's top edge") \
  X(0x9c, WindowBottom,     "WINBOTTOM",      WindowBottomVariable,     "the main window's bottom edge") \
  X(0x9d, WindowLeft,       "WINLEFT",        WindowLeftVariable,       "the main window's left edge") \
  X(0x9e, WindowRight,      "WINRIGHT",       WindowRightVariable,      "the main window's right edge") \
  X(0x9f, FocusWindow,      "FOCUSWINDOW",    FocusWindowVariable,      "the window with the focus, negative after F1") \
  X(0xa0, DbRecordCount,    "DBRECCOUNT",     DbRecordCountVariable,    "records of the current table") \
  X(0xa1, DbHeaderLength,   "DBHEADERLEN",    DbHeaderLengthVariable,   "header length of the current table") \
  X(0xa2, DbRecordLength,   "DBRECLEN",       DbRecordLengthVariable,   "record length of the current table") \
  X(0xa3, DbRecordNumber,   "DBRECNO",        DbRecordNumberVariable,   "the current record's number") \
  X(0xa4, DbFieldCount,     "DBFIELDCOUNT",   DbFieldCountVariable,     "fields of the current table") \
  X(0xa5, DbUpdated,        "DBUPDATED",      DbUpdatedVariable,        "date of the current table's last update") \
  X(0xa6, DbFieldType,      "DBFIELDTYPE",    DbFieldTypeVariable,      "type of the field last read") \
  X(0xa7, DbFieldDecimals,  "DBFIELDDEC",     DbFieldDecimalsVariable,  "decimals of the field last read") \
  X(0xa8, DbFieldLength,    "DBFIELDLEN",     DbFieldLengthVariable,    "length of the field last read") \
  X(0xa9, DbFieldNumber,    "DBFIELDNO",      DbFieldNumberVariable,    "number of the field last read") \
  X(0xaa, DbFieldName,      "DBFIELDNAME",    DbFieldNameVariable,      "name of the field last read") \
  X(0xab, DbDeleted,        "DBDELETED",      DbDeletedVariable,        "1 when the current record is marked deleted") \
  X(0xac, DbEof,            "DBEOF",          DbEofVariable,            "1 after moving past the last record") \
  X(0xad, ScreenWidth,      "SCREENWIDTH",    ScreenWidthVariable,      "width of the display") \
  X(0xae, ScreenHeight,     "SCREENHEIGHT",   ScreenHeightVariable,     "height of the display") \
  X(0xaf, Desktop,          "DESKTOP",        DesktopVariable,          "the desktop window") \
  X(0xb0, ParamCount,       "PARAMCOUNT",     ParamCountVariable,       "number of command line parameters") \
  X(0xb1, InputSeen,        "INPUTSEEN",      InputSeenVariable,        "1 when input arrived since the last read") \
  X(0xb2, MouseState,       "MOUSESTATE",     MouseStateVariable,       "as MouseButton, flags kept") \
  X(0xb3, MessageWaiting,   "MSGWAITING",     MessageWaitingVariable,   "1 when a message waits; it becomes the last message") \
  X(0xb4, MessageWindow,    "MSGWINDOW",      MessageWindowVariable,    "window of the last message") \
  X(0xb5, MessageNumber,    "MSGNUMBER",      MessageNumberVariable,    "number of the last message") \
  X(0xb6, MessageWParam,    "MSGWPARAM",      MessageWParamVariable,    "wParam of the last message") \
  X(0xb7, MessageLParam,    "MSGLPARAM",      MessageLParamVariable,    "lParam of the last message") \
  X(0xb8, SqlRows,          "SQLROWS",        SqlRowsVariable,          "rows of the last SQL result") \
  X(0xb9, BitmapWidth,      "BMPWIDTH",       BitmapWidthVariable,      "width of the last bitmap file read") \
  X(0xba, BitmapHeight,     "BMPHEIGHT",      BitmapHeightVariable,     "height of the last bitmap file read") \
  X(0xbb, LastError,        "LASTERROR",      LastErrorVariable,        "the last error number") \
  X(0xbc, ColorDepth,       "COLORDEPTH",     ColorDepthVariable,       "bits per pixel of the display") \
  X(0xbd, BitmapColors,     "BMPCOLORS",      BitmapColorsVariable,     "colours of the last bitmap file read") \
  X(0xbe, FontHandle,       "FONTHANDLE",     FontHandleVariable,       "the current font") \
  X(0xbf, True,             "TRUE",           TrueVariable,             "the constant 1") \
  X(0xc0, Ticks,            "TICKS",          TicksVariable,            "milliseconds since the system started") \
  X(0xc1, PartnerWindow,    "PARTNERWINDOW",  PartnerWindowVariable,    "the partner program's window") \
  X(0xc2, DbHasMemo,        "DBHASMEMO",      DbHasMemoVariable,        "1 when the current table has a memo file") \
  X(0xc3, DbVersion,        "DBVERSION",      DbVersionVariable,        "dBase version of the current table") \
  X(0xc4, Version,          "VERSION",        VersionVariable,          "the runtime's version text") \
  X(0xc5, ArgCount,         "ARGCOUNT",       ArgCountVariable,         "number of arguments of the current procedure") \
  X(0xc6, Instance,         "INSTANCE",       InstanceVariable,         "the module's instance handle") \
  X(0xc7, TimerFired,       "TIMERFIRED",     TimerFiredVariable,       "1 when the timer fired since the last read") \
  X(0xc8, PaintRequested,   "PAINTREQUESTED", PaintRequestedVariable,   "1 when the window needs painting since the last read") \
  X(0xc9, One,              "ONE",            OneVariable,              "the constant 1")
// clang-format on
