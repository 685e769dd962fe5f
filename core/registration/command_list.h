#pragma once
// The commands, one line each: the token byte (the first byte of a program line), the
// name of its enumerator (kTok...), the listing mnemonic, the handler and what the
// command does. From this list come the Token enum (core/registration/tokens.h), the mnemonics of the
// listing tools (core/registration/token_names.cpp) and the dispatch table (runtime/dispatch_tables.cpp),
// which also declares the handlers: a handler is a `void Name()` in namespace morven,
// defined in its subsystem's folder. NotDispatched marks the lines that are not dispatched:
// the conditional prefixes (the main loop runs them before dispatch) and CALL.
//
// A byte missing from the list has no command: the line calls a user procedure whose
// target line follows the token as two bytes, low byte first. Where the runtime names
// a command itself (in a message detail or text) that keyword is the mnemonic; the other
// mnemonics are ours.
// One line per entry, in columns.
// clang-format off
#define MORVEN_COMMANDS(X) \
  X(0x27, Nop,             "NOP",             NoOperationCommand,           "no-op line") \
  X(0x40, Eval,            "EVAL",            EvaluateLineCommand,          "evaluates the rest of the line as one argument and drops the value") \
  X(0x42, Screen,          "SCREEN",          LogicalCoordinatesCommand,    "logical coordinate mapping of the window") \
  X(0x43, CopyBmpToMem,    "COPYBMPTOMEM",    CopyToMemoryCommand,          "copies a window rectangle into the memory bitmap") \
  X(0x44, DoEvent,         "DOEVENT",         WaitOneMessageCommand,        "waits for one window message and dispatches it") \
  X(0x45, FreeLibrary,     "FREELIBRARY",     FreeLibraryCommand,           "unloads a library") \
  X(0x46, MCls,            "MCLS",            MemoryClearCommand,           "creates and clears the memory bitmap") \
  X(0x47, SaveBmpToClip,   "SAVEBMPTOCLIP",   SaveBmpToClipboardCommand,    "copies a rectangle to the clipboard as a bitmap") \
  X(0x48, ClipLoadBmp,     "CLIPLOADBMP",     ClipboardLoadBmpCommand,      "draws the clipboard bitmap") \
  X(0x49, LoadMenu,        "LOADMENU",        LoadMenuCommand,              "loads a menu resource into the window") \
  X(0x4A, ResCursor,       "RESCURSOR",       ModulePointerCommand,         "sets the mouse pointer from a resource") \
  X(0x4B, MCopySizedBmp,   "MCOPYSIZEDBMP",   MemoryCopySizedCommand,       "stretched copy involving the memory bitmap") \
  X(0x4C, DrawSizedExtBmp, "DRAWSIZEDEXTBMP", DrawModuleBitmapSizedCommand, "draws a bitmap resource stretched") \
  X(0x4D, DrawExtBmp,      "DRAWEXTBMP",      DrawModuleBitmapCommand,      "draws a bitmap resource") \
  X(0x4E, KillTimer,       "KILLTIMER",       StopTimerCommand,             "stops the timer") \
  X(0x4F, SetTimer,        "SETTIMER",        StartTimerCommand,            "starts the timer") \
  X(0x50, PaintMode,       "PAINTMODE",       PaintModeCommand,             "paint mode of the window") \
  X(0x51, EndPaint,        "ENDPAINT",        EndPaintCommand,              "ends a painting block") \
  X(0x52, StartPaint,      "STARTPAINT",      StartPaintCommand,            "begins a painting block") \
  X(0x53, NewPage,         "NEWPAGE",         NewPageCommand,               "new printer page") \
  X(0x54, WriteArea,       "WRITEAREA",       WriteAreaBlockCommand,        "writes a block of an area variable to a file slot") \
  X(0x55, PokeText,        "POKETEXT",        StoreAreaTextCommand,         "stores a text into an area variable") \
  X(0x56, PokeLong,        "POKELONG",        StoreAreaLongCommand,         "stores a long into an area variable") \
  X(0x57, EndPartner,      "ENDPARTNER",      EndPartnerCommand,            "ends the message protocol with the partner program") \
  X(0x58, PostText,        "POSTTEXT",        PostTextCommand,              "hands a text to another window through a posted message") \
  X(0x59, SendAtoms,       "SENDATOMS",       SendAtomsCommand,             "sends a two-atom message to another window") \
  X(0x5A, Eval1,           "EVAL1",           EvaluateFirstArgumentCommand, "evaluates one argument and ignores the rest of the line") \
  X(0x5B, SetScrollPos,    "SETSCROLLPOS",    SetScrollPosCommand,          "scroll bar position") \
  X(0x5C, SetScrollRange,  "SETSCROLLRANGE",  SetScrollRangeCommand,        "scroll bar range") \
  X(0x5D, TrueColor,       "TRUECOLOR",       SetTrueColorCommand,          "sets TrueColorMode") \
  X(0x5E, SetMenuCommand,  "SETMENUCOMMAND",  SetMenuCommandCommand,        "sets MenuCommand") \
  X(0x5F, EnableWindow,    "ENABLEWINDOW",    EnableWindowCommand,          "enables or disables a window") \
  X(0x60, ExitWindows,     "EXITWINDOWS",     ExitWindowsCommand,           "restarts or shuts down the host") \
  X(0x61, InsertMenu,      "INSERTMENU",      InsertMenuCommand,            "inserts a menu item") \
  X(0x62, CheckMenu,       "CHECKMENU",       CheckMenuCommand,             "checks or unchecks a menu item") \
  X(0x63, EnableMenu,      "ENABLEMENU",      EnableMenuCommand,            "enables or disables a menu item") \
  X(0x64, RemoveMenu,      "REMOVEMENU",      RemoveMenuCommand,            "removes a menu item") \
  X(0x65, MoveWindow,      "MOVEWINDOW",      PlaceWindowCommand,           "position and size of a window") \
  X(0x66, SetFileAttr,     "SETFILEATTR",     SetAttributesCommand,         "attributes of a slot's file") \
  X(0x67, WinCopy,         "WINCOPY",         WindowCopyCommand,            "prints a copy of a window") \
  X(0x68, PortOut,         "PORTOUT",         PortOutCommand,               "writes to a hardware port") \
  X(0x69, WinHelp,         "WINHELP",         WinHelpCommand,               "calls the help viewer") \
  X(0x6A, LoadArea,        "LOADAREA",        LoadAreaTextFileCommand,      "loads a text file into an area variable") \
  X(0x6B, PokeStrZ,        "POKESTRZ",        StoreAreaTextZeroCommand,     "stores a zero-terminated text into an area variable") \
  X(0x6C, PokeWord,        "POKEWORD",        StoreAreaWordCommand,         "stores a word into an area variable") \
  X(0x6D, PokeByte,        "POKEBYTE",        StoreAreaByteCommand,         "stores a byte into an area variable") \
  X(0x6E, FreeArea,        "FREEAREA",        ReleaseAreaCommand,           "releases an area variable") \
  X(0x6F, DimArea,         "DIMAREA",         DimensionAreaCommand,         "dimensions an area variable") \
  X(0x70, BinOpen,         "BINOPEN",         OpenBinaryCommand,            "opens a slot's binary channel") \
  X(0x71, BinClose,        "BINCLOSE",        CloseBinaryCommand,           "closes the binary channel") \
  X(0x72, BinWrite,        "BINWRITE",        WriteByteCommand,             "writes a byte to the binary channel") \
  X(0x73, BinSeek,         "BINSEEK",         SeekBinaryCommand,            "positions the binary channel") \
  X(0x74, EnumFonts,       "ENUMFONTS",       FontFamiliesCommand,          "enumerates the installed font families") \
  X(0x75, FileMode,        "FILEMODE",        SetFileOpenModeCommand,       "sets FileOpenMode") \
  X(0x76, ControlFont,     "CONTROLFONT",     ControlFontCommand,           "whether new controls take the current font") \
  X(0x77, StringKey,       "STRINGKEY",       SetStringKeyCommand,          "sets the string key") \
  X(0x78, DrawFileIcon,    "DRAWFILEICON",    DrawFileIconCommand,          "draws an icon taken from a file") \
  X(0x79, SqlNull,         "SQLNULL",         SqlNullTextCommand,           "the NULL text of ODBC results") \
  X(0x7A, SqlSeparators,   "SQLSEPARATORS",   SqlSeparatorsCommand,         "the separators of ODBC results") \
  X(0x7B, SqlExec,         "SQLEXEC",         SqlExecuteCommand,            "executes an SQL statement") \
  X(0x7C, SqlDisconnect,   "SQLDISCONNECT",   SqlDisconnectCommand,         "ends the ODBC connection") \
  X(0x7D, MCopyBmp,        "MCOPYBMP",        MemoryCopyCommand,            "copy involving the memory bitmap") \
  X(0x7E, MLoadBmp,        "MLOADBMP",        MemoryLoadCommand,            "loads a bitmap file into the memory bitmap") \
  X(0x7F, DrawResIcon,     "DRAWRESICON",     DrawModuleIconCommand,        "draws an icon from a module's resources") \
  X(0x80, ShowMouse,       "SHOWMOUSE",       ShowPointerCommand,           "shows or hides the mouse pointer") \
  X(0x81, If,              "IF",              NotDispatched,                "prefix: runs the rest of the line when the condition is not 0") \
  X(0x82, IfNot,           "IFNOT",           NotDispatched,                "prefix: runs the rest of the line when the condition is 0") \
  X(0x83, DefFn,           "DEFFN",           NoOperationCommand,           "a user-defined function's definition; does nothing when reached") \
  X(0x84, EndIf,           "ENDIF",           NoOperationCommand,           "end of a conditional block; does nothing when reached") \
  X(0x85, IfBlock,         "IFBLOCK",         IfTrueBlockCommand,           "conditional block, run when the condition is not 0") \
  X(0x86, Else,            "ELSE",            ElseCommand,                  "the other branch of a conditional block") \
  X(0x87, IfNotBlock,      "IFNOTBLOCK",      IfFalseBlockCommand,          "conditional block, run when the condition is 0") \
  X(0x88, While,           "WHILE",           WhileTrueCommand,             "loops while the condition is not 0") \
  X(0x89, WhileNot,        "WHILENOT",        WhileFalseCommand,            "loops while the condition is 0") \
  X(0x8A, Wend,            "WEND",            WendCommand,                  "end of a loop") \
  X(0x8B, Return,          "RETURN",          ReturnCommand,                "returns from a subroutine or procedure") \
  X(0x8C, EndProc,         "ENDPROC",         EndProcCommand,               "end of a procedure") \
  X(0x8D, Goto,            "GOTO",            JumpCommand,                  "jumps to a label") \
  X(0x8E, Gosub,           "GOSUB",           GosubCommand,                 "calls a subroutine at a label") \
  X(0x8F, Proc,            "PROC",            ProcCommand,                  "start of a procedure; skipped when reached") \
  X(0x90, Cls,             "CLS",             ClearScreenCommand,           "clears the window") \
  X(0x91, Repaint,         "REPAINT",         RepaintCommand,               "repaints the window") \
  X(0x92, Exec,            "EXEC",            ExecCommand,                  "starts another program") \
  X(0x93, Chain,           "CHAIN",           ChainCommand,                 "starts another program and ends the run") \
  X(0x94, MenuBarItem,     "MENUBARITEM",     MenuBarItemCommand,           "menu bar item") \
  X(0x95, ContextMenu,     "CONTEXTMENU",     ContextMenuCommand,           "context menu") \
  X(0x96, MenuItem,        "MENUITEM",        MenuItemCommand,              "menu item") \
  X(0x97, MenuSeparator,   "MENUSEPARATOR",   MenuSeparatorCommand,         "menu separator") \
  X(0x98, TrackMenu,       "TRACKMENU",       TrackMenuCommand,             "tracks a popup menu") \
  X(0x99, Popup,           "POPUP",           PopupCommand,                 "popup menu") \
  X(0x9A, SubPopup,        "SUBPOPUP",        SubPopupCommand,              "opens a submenu") \
  X(0x9B, EndSubPopup,     "ENDSUBPOPUP",     EndSubPopupCommand,           "closes a submenu") \
  X(0x9C, PlayWave,        "PLAYWAVE",        PlayWaveCommand,              "plays a wave file") \
  X(0x9D, LoadSizedBmp,    "LOADSIZEDBMP",    DrawBmpFileSizedCommand,      "loads a bitmap file and draws it stretched") \
  X(0x9E, LoadBmp,         "LOADBMP",         DrawBmpFileCommand,           "loads a bitmap file and draws it") \
  X(0x9F, SaveBmp,         "SAVEBMP",         SaveBmpCommand,               "saves a window rectangle as a bitmap file") \
  X(0xA0, CopyDBmp,        "COPYDBMP",        CopyInPictureCommand,         "copies a bitmap") \
  X(0xA1, CopySizedBmp,    "COPYSIZEDBMP",    CopySizedInPictureCommand,    "copies a bitmap stretched") \
  X(0xA2, Print,           "PRINT",           PrintCommand,                 "text output") \
  X(0xA3, Decimals,        "DECIMALS",        SetDecimalsCommand,           "decimals of float-to-text conversion") \
  X(0xA4, StringWidth,     "STRINGWIDTH",     SetStringWidthCommand,        "field width of strings written to files") \
  X(0xA5, NumberWidth,     "NUMBERWIDTH",     SetNumberWidthCommand,        "field width of numbers turned into text") \
  X(0xA6, TextOut,         "TEXTOUT",         TextOutCommand,               "draws a text at a position") \
  X(0xA7, CreateFont,      "CREATEFONT",      CreateFontCommand,            "creates the drawing font") \
  X(0xA8, FontCharset,     "FONTCHARSET",     FontCharsetCommand,           "character set of created fonts") \
  X(0xA9, Brush,           "BRUSH",           BrushCommand,                 "sets the brush") \
  X(0xAA, Pen,             "PEN",             PenCommand,                   "sets the pen") \
  X(0xAB, WindowIcon,      "WINDOWICON",      WindowIconCommand,            "sets the window icon") \
  X(0xAC, StdCursor,       "STDCURSOR",       StandardPointerCommand,       "sets a standard mouse pointer") \
  X(0xAD, DrawIcon,        "DRAWICON",        DrawIconCommand,              "draws an icon") \
  X(0xAE, DrawStdIcon,     "DRAWSTDICON",     DrawSystemIconCommand,        "draws a standard icon") \
  X(0xAF, PSet,            "PSET",            SetPixelCommand,              "sets a pixel") \
  X(0xB0, FloodFill,       "FLOODFILL",       FloodFillCommand,             "flood fill") \
  X(0xB1, Line,            "LINE",            LineCommand,                  "line between two points") \
  X(0xB2, LineTo,          "LINETO",          LineToCommand,                "line to a point") \
  X(0xB3, MoveTo,          "MOVETO",          MoveToCommand,                "moves the drawing position") \
  X(0xB4, Rectangle,       "RECTANGLE",       RectangleCommand,             "rectangle") \
  X(0xB5, RoundRect,       "ROUNDRECT",       RoundRectCommand,             "rounded rectangle") \
  X(0xB6, Pie,             "PIE",             PieCommand,                   "pie") \
  X(0xB7, Arc,             "ARC",             ArcCommand,                   "arc") \
  X(0xB8, Chord,           "CHORD",           ChordCommand,                 "chord") \
  X(0xB9, Ellipse,         "ELLIPSE",         EllipseCommand,               "ellipse") \
  X(0xBA, Title,           "TITLE",           TitleCommand,                 "window title") \
  X(0xBB, PlaceWindow,     "PLACEWINDOW",     PlaceMainWindowCommand,       "places and sizes the main window") \
  X(0xBC, Randomize,       "RANDOMIZE",       SeedRandomCommand,            "seeds the random numbers") \
  X(0xBD, Beep,            "BEEP",            BeepCommand,                  "system beep") \
  X(0xBE, Locate,          "LOCATE",          LocateCommand,                "text cursor position") \
  X(0xBF, End,             "END",             EndCommand,                   "ends the run after this statement") \
  X(0xC0, WaitKey,         "WAITKEY",         WaitKeyDownCommand,           "waits for a key down") \
  X(0xC1, WaitChar,        "WAITCHAR",        WaitCharCommand,              "waits for a character or a key down") \
  X(0xC2, WaitMouse,       "WAITMOUSE",       WaitMouseCommand,             "waits for a mouse button or a menu command") \
  X(0xC3, WaitInput,       "WAITINPUT",       WaitInputCommand,             "waits for any input") \
  X(0xC4, ArrayInteger,    "ARRAY%",          StoreIntegerElementCommand,   "stores an element of the whole integer array") \
  X(0xC5, ArrayLong,       "ARRAY&",          StoreLongElementCommand,      "stores an element of the whole long array") \
  X(0xC6, ArrayFloat,      "ARRAY!",          StoreFloatElementCommand,     "stores an element of the whole float array") \
  X(0xC7, ArrayString,     "ARRAY$",          StoreStringElementCommand,    "stores an element of the whole string array") \
  X(0xC8, DimInteger,      "DIM%",            DimIntegerArrayCommand,       "creates the whole integer array") \
  X(0xC9, DimLong,         "DIM&",            DimLongArrayCommand,          "creates the whole long array") \
  X(0xCA, DimFloat,        "DIM!",            DimFloatArrayCommand,         "creates the whole float array") \
  X(0xCB, DimString,       "DIM$",            DimStringArrayCommand,        "creates the whole string array") \
  X(0xCC, Declare,         "DECLARE",         DeclareVariablesCommand,      "declares variables and named arrays") \
  X(0xCD, Input,           "INPUT",           InputCommand,                 "reads a line into a variable") \
  X(0xCE, Let,             "LET",             AssignmentCommand,            "assignment") \
  X(0xCF, Params,          "PARAMS",          DeclareParametersCommand,     "declares procedure parameters") \
  X(0xD0, Inc,             "INC",             IncrementCommand,             "adds 1 to an integer") \
  X(0xD1, Dec,             "DEC",             DecrementCommand,             "subtracts 1 from an integer") \
  X(0xD2, AddTo,           "ADDTO",           AddToCommand,                 "adds to an integer") \
  X(0xD3, SubFrom,         "SUBFROM",         SubtractFromCommand,          "subtracts from an integer") \
  X(0xD4, FileCopy,        "FILECOPY",        CopyFileCommand,              "copies a file") \
  X(0xD5, MsgBox,          "MSGBOX",          MessageBoxCommand,            "message box") \
  X(0xD6, ShowMax,         "SHOWMAX",         ShowMaximizedCommand,         "shows the window maximized") \
  X(0xD7, ShowMin,         "SHOWMIN",         ShowMinimizedCommand,         "shows the window minimized") \
  X(0xD8, ShowNormal,      "SHOWNORMAL",      ShowNormalCommand,            "shows the window in its normal state") \
  X(0xD9, TextColor,       "TEXTCOLOR",       TextColoursCommand,           "text colours of the drawing commands") \
  X(0xDA, Color,           "COLOR",           ColorCommand,                 "text colours of the text screen") \
  X(0xDB, Font,            "FONT",            FontCommand,                  "text font") \
  X(0xDC, ListClear,       "LISTCLEAR",       ListClearCommand,             "clears the StringList") \
  X(0xDD, ListAdd,         "LISTADD",         ListAddCommand,               "adds a string to the StringList") \
  X(0xDE, ListFiles,       "LISTFILES",       ListFilesCommand,             "adds file names to the StringList") \
  X(0xDF, ChDir,           "CHDIR",           ChangeDirectoryCommand,       "changes directory") \
  X(0xE0, MkDir,           "MKDIR",           MakeDirectoryCommand,         "creates a directory") \
  X(0xE1, RmDir,           "RMDIR",           RemoveDirectoryCommand,       "removes a directory") \
  X(0xE2, TBox,            "TBOX",            TextBoxCommand,               "text box of line-drawing characters") \
  X(0xE3, Tone,            "TONE",            ToneCommand,                  "tone") \
  X(0xE4, Midi,            "MIDI",            MidiChordCommand,             "plays MIDI notes") \
  X(0xE5, Assign,          "ASSIGN",          AssignCommand,                "names a slot's file") \
  X(0xE6, Rename,          "RENAME",          RenameCommand,                "renames a slot's file") \
  X(0xE7, Append,          "APPEND",          AppendCommand,                "opens a slot's file for appending") \
  X(0xE8, Close,           "CLOSE",           CloseTextCommand,             "closes a slot's text channel") \
  X(0xE9, Erase,           "ERASE",           EraseCommand,                 "erases a slot's file") \
  X(0xEA, Reset,           "RESET",           ResetCommand,                 "opens a slot's file for reading") \
  X(0xEB, Rewrite,         "REWRITE",         RewriteCommand,               "creates a slot's file") \
  X(0xEC, WriteProfile,    "WRITEPROFILE",    WriteProfileCommand,          "writes an INI entry or a registry value") \
  X(0xED, StartPrint,      "STARTPRINT",      StartPrintCommand,            "starts a print job") \
  X(0xEE, EndPrint,        "ENDPRINT",        EndPrintCommand,              "ends the print job") \
  X(0xEF, ErrorMode,       "ERRORMODE",       SetErrorModeCommand,          "sets ErrorMode") \
  X(0xF0, FontAngle,       "FONTANGLE",       FontAngleCommand,             "escapement and orientation of created fonts") \
  X(0xF1, ScreenCopy,      "SCREENCOPY",      ScreenCopyCommand,            "prints a copy of the window") \
  X(0xF2, Play,            "PLAY",            PlayTuneCommand,              "plays a note sequence") \
  X(0xF3, ElseIf,          "ELSEIF",          ElseCommand,                  "else-if branch with its own condition; reached after its branch ran, it ends the block as ELSE does") \
  X(0xF4, ListSet,         "LISTSET",         ListSetCommand,               "replaces an element of the StringList") \
  X(0xF5, WindowStyle,     "WINDOWSTYLE",     WindowOptionsCommand,         "window style and options") \
  X(0xF6, ClipClear,       "CLIPCLEAR",       ClipboardClearCommand,        "clears the clipboard") \
  X(0xF7, ClipText,        "CLIPTEXT",        ClipboardTextCommand,         "puts a text on the clipboard") \
  X(0xF8, MakeIndex,       "MAKEINDEX",       MakeIndexCommand,             "creates an index file") \
  X(0xF9, MakeTable,       "MAKETABLE",       MakeTableCommand,             "creates a table from a structure file") \
  X(0xFA, SetText,         "SETTEXT",         SetTextCommand,               "sets the text of a window") \
  X(0xFB, SendMessage,     "SENDMESSAGE",     SetCheckCommand,              "sends a button its check state (BM_SETCHECK)") \
  X(0xFC, PortOut2,        "PORTOUT2",        PortOutWordCommand,           "writes to a hardware port (second form)") \
  X(0xFD, ListWindows,     "LISTWINDOWS",     ListWindowsCommand,           "lists the top-level windows") \
  X(0xFE, Rem,             "REM",             NoOperationCommand,           "comment line; does nothing") \
  X(0xFF, Call,            "CALL",            NotDispatched,                "no command: a procedure call, as listings name it")
// clang-format on
