#pragma once
// The built-in functions, one line each: the function code (the byte after "@" in
// argument text), the name of its enumerator (kFn...), the listing name, the handler
// and what the function gives. From this list come the FunctionCode enum and the
// handlers' declarations (core/registration/builtin_functions.h), the names of the listing tools
// (core/registration/function_names.cpp) and the dispatch table (runtime/dispatch_tables.cpp).
// A handler is a `void NameFunction()` in namespace morven, defined in its subsystem's
// folder: it reads its own arguments with ReadArgument and leaves its result in the
// value registers (core/registration/function_table.h).
//
// A code 0x21..0xFE missing from the list calls a user-defined function.
// One line per entry, in columns.
// clang-format off
#define MORVEN_FUNCTIONS(X) \
  X(0x21, ParameterAsFloat,          "PARF",          ParameterAsFloatFunction,          "argument slot n of a user-defined function, as float") \
  X(0x24, ParameterAsString,         "PARS",          ParameterAsStringFunction,         "argument slot n of a user-defined function, as string") \
  X(0x25, ParameterAsInteger,        "PARI",          ParameterAsIntegerFunction,        "argument slot n of a user-defined function, as integer") \
  X(0x26, ParameterAsLong,           "PARL",          ParameterAsLongFunction,           "argument slot n of a user-defined function, as long") \
  X(0x33, CreateWindow,              "CREATEWINDOW",  CreateWindowFunction,              "creates a window of any class; its handle") \
  X(0x34, Hexadecimal,               "HEX",           HexadecimalFunction,               "a number as hexadecimal text") \
  X(0x35, Octal,                     "OCT",           OctalFunction,                     "a number as octal text") \
  X(0x36, Binary,                    "BIN",           BinaryFunction,                    "a number as binary text") \
  X(0x37, Left,                      "LEFT",          LeftFunction,                      "the first n characters of a text") \
  X(0x38, Right,                     "RIGHT",         RightFunction,                     "the last n characters of a text") \
  X(0x39, Repeat,                    "REPEAT",        RepeatFunction,                    "a text repeated n times") \
  X(0x3A, Space,                     "SPACE",         SpaceFunction,                     "n blanks") \
  X(0x3B, TestBit,                   "BITTEST",       TestBitFunction,                   "1 when bit n of a number is set") \
  X(0x3C, ChangeBit,                 "BITSET",        ChangeBitFunction,                 "a number with bit n set or cleared") \
  X(0x3D, RunAndWait,                "RUNWAIT",       RunAndWaitFunction,                "starts a program and waits for its end") \
  X(0x3E, ClientHeight,              "CLIENTHEIGHT",  ClientHeightFunction,              "height of a window's client area") \
  X(0x3F, ClientWidth,               "CLIENTWIDTH",   ClientWidthFunction,               "width of a window's client area") \
  X(0x40, DialogItem,                "DLGITEM",       DialogItemFunction,                "the control of a dialog with the given id") \
  X(0x41, LoadString,                "LOADSTRING",    LoadStringFunction,                "a string resource of a module") \
  X(0x42, DialogFromTemplate,        "DIALOGBOX",     DialogFromTemplateFunction,        "shows a dialog from a module's template") \
  X(0x43, ReadBlock,                 "AREAREADFILE",  ReadBlockFunction,                 "reads a block of a slot's file into an area variable") \
  X(0x44, Picture,                   "FORMAT",        PictureFunction,                   "a number formatted by a picture") \
  X(0x45, BitXor,                    "XOR",           BitXorFunction,                    "bitwise exclusive or") \
  X(0x46, AreaStringN,               "AREASTRN",      AreaStringNFunction,               "n bytes of an area variable as text") \
  X(0x47, MemoRead,                  "MEMOREAD",      MemoReadFunction,                  "reads a memo field into the StringList") \
  X(0x48, MemoWrite,                 "MEMOWRITE",     MemoWriteFunction,                 "writes the StringList into a memo field") \
  X(0x49, FullPath,                  "FULLPATH",      FullPathFunction,                  "the full path of a file name") \
  X(0x4A, ShortPath,                 "SHORTPATH",     ShortPathFunction,                 "the short form of a path") \
  X(0x4B, PostMessage,               "POSTMSG",       PostMessageFunction,               "posts a message to a window") \
  X(0x4C, SendKeys,                  "SENDKEYS",      SendKeysFunction,                  "sends a keystroke string to a window") \
  X(0x4D, FirstComponent,            "RED",           FirstComponentFunction,            "red component of a colour") \
  X(0x4E, SecondComponent,           "GREEN",         SecondComponentFunction,           "green component of a colour") \
  X(0x4F, ThirdComponent,            "BLUE",          ThirdComponentFunction,            "blue component of a colour") \
  X(0x50, CreateHorizontalScrollBar, "SCROLLBAR",     CreateHorizontalScrollBarFunction, "creates a horizontal scroll bar") \
  X(0x51, CreateVerticalScrollBar,   "SCROLLBAR2",    CreateVerticalScrollBarFunction,   "creates a vertical scroll bar") \
  X(0x52, ScrollPosition,            "SCROLLPOS",     ScrollPositionFunction,            "position of a scroll bar") \
  X(0x53, PortErrors,                "COMERROR",      PortErrorsFunction,                "error bits of a serial port since the last query") \
  X(0x54, SetPortControl,            "COMSETUP",      SetPortControlFunction,            "handshake and flow control of a serial port") \
  X(0x55, SetPortMode,               "COMMODE",       SetPortModeFunction,               "applies a mode string to the last opened serial port") \
  X(0x56, FileAttributes,            "FILEATTR",      FileAttributesFunction,            "attributes of a slot's file") \
  X(0x57, FileDate,                  "FILEDATE",      FileDateFunction,                  "date of a slot's file as yyyymmdd") \
  X(0x58, PortInByte,                "PORTIN",        PortInByteFunction,                "reads a byte from a hardware port") \
  X(0x59, AreaString,                "AREASTR",       AreaStringFunction,                "a zero-terminated text from an area variable") \
  X(0x5A, AreaLong,                  "AREALONG",      AreaLongFunction,                  "a long from an area variable") \
  X(0x5B, AreaWord,                  "AREAWORD",      AreaWordFunction,                  "a word from an area variable") \
  X(0x5C, AreaByte,                  "AREABYTE",      AreaByteFunction,                  "a byte from an area variable") \
  X(0x5D, ReadByte,                  "FILEREADBYTE",  ReadByteFunction,                  "reads a byte from a slot's binary channel") \
  X(0x5E, BinaryPosition,            "FILEPOS",       BinaryPositionFunction,            "position of a slot's binary channel") \
  X(0x5F, BinarySize,                "FILESIZE",      BinarySizeFunction,                "size of a slot's binary file") \
  X(0x62, Replace,                   "REPLACE",       ReplaceFunction,                   "a text with every occurrence of one text replaced by another") \
  X(0x63, RoundToDecimals,           "ROUND",         RoundToDecimalsFunction,           "a number rounded to n decimals") \
  X(0x64, ComboFill,                 "COMBOFILL",     ComboFillFunction,                 "fills a combo box with file names") \
  X(0x65, ListFill,                  "LISTFILL",      ListFillFunction,                  "fills a list box with file names") \
  X(0x66, ComboAdd,                  "COMBOADD",      ComboAddFunction,                  "adds a text to a combo box") \
  X(0x67, ListToWindowText,          "LISTTOTEXT",    ListToWindowTextFunction,          "a window's text as the StringList's entries") \
  X(0x68, EditLine,                  "EDITLINE",      EditLineFunction,                  "line n of an edit field") \
  X(0x69, EditLineCount,             "EDITLINES",     EditLineCountFunction,             "number of lines of an edit field") \
  X(0x6A, ListDelete,                "LISTDELETE",    ListDeleteFunction,                "deletes an item of a list box") \
  X(0x6B, ComboDelete,               "COMBODELETE",   ComboDeleteFunction,               "deletes an item of a combo box") \
  X(0x6C, ListCount,                 "LISTCOUNT",     ListCountFunction,                 "number of items of a list") \
  X(0x6D, ListSelection,             "LISTINDEX",     ListSelectionFunction,             "index of the selected item of a list") \
  X(0x6E, ListText,                  "LISTTEXT",      ListTextFunction,                  "text of an item of a list") \
  X(0x6F, ListInsert,                "LISTINSERT",    ListInsertFunction,                "inserts an item into a list") \
  X(0x70, ListSelect,                "LISTSELECT",    ListSelectFunction,                "selects the first item of a list that begins with a text") \
  X(0x71, ListAdd,                   "LISTADD",       ListAddFunction,                   "adds a text to a list box") \
  X(0x72, CreateComboBox,            "COMBOBOX",      CreateComboBoxFunction,            "creates a drop-down combo box") \
  X(0x73, CreateSortedListBox,       "LISTBOX2",      CreateSortedListBoxFunction,       "creates a sorted list box") \
  X(0x74, CreateListBox,             "LISTBOX",       CreateListBoxFunction,             "creates a list box") \
  X(0x75, CreateMultiLineEdit,       "MULTIEDIT",     CreateMultiLineEditFunction,       "creates a multi-line edit field") \
  X(0x76, Scramble,                  "SCRAMBLE",      ScrambleFunction,                  "a text scrambled with the string key") \
  X(0x77, OpenPort,                  "COMOPEN",       OpenPortFunction,                  "opens a serial port; its handle") \
  X(0x78, ClosePort,                 "COMCLOSE",      ClosePortFunction,                 "closes a serial port") \
  X(0x79, WritePort,                 "COMWRITE",      WritePortFunction,                 "writes a text to a serial port") \
  X(0x7A, ReadPort,                  "COMREAD",       ReadPortFunction,                  "reads what waits in a serial port") \
  X(0x7B, IconCount,                 "ICONCOUNT",     IconCountFunction,                 "number of icons in a file") \
  X(0x7C, EditDialog,                "EDITDIALOG",    EditDialogFunction,                "the editor dialog; its lines go to the StringList") \
  X(0x7D, SqlConnect,                "SQLCONNECT",    SqlConnectFunction,                "connects to an ODBC data source") \
  X(0x7E, Field,                     "PART",          FieldFunction,                     "part n of a text divided by a separator") \
  X(0x7F, Lower,                     "LOWER",         LowerFunction,                     "a text in lower case") \
  X(0x80, KeepLibrary,               "LOADDLL",       KeepLibraryFunction,               "keeps a library loaded; its handle") \
  X(0x81, Add,                       "ADD",           AddFunction,                       "sum") \
  X(0x82, Subtract,                  "SUB",           SubtractFunction,                  "difference") \
  X(0x83, Multiply,                  "MUL",           MultiplyFunction,                  "product") \
  X(0x84, Divide,                    "DIV",           DivideFunction,                    "quotient") \
  X(0x85, IntegerDivide,             "IDIV",          IntegerDivideFunction,             "integer quotient") \
  X(0x86, Remainder,                 "MOD",           RemainderFunction,                 "remainder of the integer division") \
  X(0x87, BitAnd,                    "AND",           BitAndFunction,                    "bitwise and") \
  X(0x88, BitOr,                     "OR",            BitOrFunction,                     "bitwise or") \
  X(0x89, NotEqual,                  "NE",            NotEqualFunction,                  "1 when two numbers differ") \
  X(0x8A, Equal,                     "EQ",            EqualFunction,                     "1 when two numbers are equal") \
  X(0x8B, Greater,                   "GT",            GreaterFunction,                   "1 when the first number is greater") \
  X(0x8C, Less,                      "LT",            LessFunction,                      "1 when the first number is less") \
  X(0x8D, StringEqual,               "STREQ",         StringEqualFunction,               "1 when two texts are equal") \
  X(0x8E, StringNotEqual,            "STRNE",         StringNotEqualFunction,            "1 when two texts differ") \
  X(0x8F, StringLess,                "STRLT",         StringLessFunction,                "1 when the first text sorts before the second") \
  X(0x90, StringGreater,             "STRGT",         StringGreaterFunction,             "1 when the first text sorts after the second") \
  X(0x91, Character,                 "CHR",           CharacterFunction,                 "the character with a code") \
  X(0x92, Concatenate,               "CONCAT",        ConcatenateFunction,               "two texts joined") \
  X(0x93, Middle,                    "MID",           MiddleFunction,                    "n characters of a text from a position") \
  X(0x94, Delete,                    "DELETE",        DeleteFunction,                    "a text with n characters deleted from a position") \
  X(0x95, Insert,                    "INSERT",        InsertFunction,                    "a text with another inserted at a position") \
  X(0x96, Length,                    "LEN",           LengthFunction,                    "length of a text") \
  X(0x97, Position,                  "POS",           PositionFunction,                  "position of a text in another, 0 when absent") \
  X(0x98, Code,                      "ASC",           CodeFunction,                      "code of a text's first character") \
  X(0x99, Trim,                      "TRIM",          TrimFunction,                      "a text without blanks at its ends") \
  X(0x9A, NumberAsText,              "STR",           NumberAsTextFunction,              "a number as text") \
  X(0x9B, MessageBox,                "MSGBOX",        MessageBoxFunction,                "a message box; the chosen button's code") \
  X(0x9C, ListDialog,                "LISTDIALOG",    ListDialogFunction,                "the list dialog over the StringList; the chosen item") \
  X(0x9D, StringListItem,            "LISTRESULT",    StringListItemFunction,            "item n of the StringList") \
  X(0x9E, FileOpen,                  "OPENDIALOG",    FileOpenFunction,                  "the file-open dialog; the chosen path") \
  X(0x9F, FileSave,                  "SAVEDIALOG",    FileSaveFunction,                  "the file-save dialog; the chosen path") \
  X(0xA0, InputBox,                  "INPUTBOX",      InputBoxFunction,                  "the input box; the confirmed text") \
  X(0xA1, Upper,                     "UPPER",         UpperFunction,                     "a text in upper case") \
  X(0xA2, LogicalNot,                "NOT",           LogicalNotFunction,                "1 for 0, else 0") \
  X(0xA3, Absolute,                  "ABS",           AbsoluteFunction,                  "absolute value") \
  X(0xA4, Cosine,                    "COS",           CosineFunction,                    "cosine") \
  X(0xA5, Sine,                      "SIN",           SineFunction,                      "sine") \
  X(0xA6, Exponential,               "EXP",           ExponentialFunction,               "e to the power of a number") \
  X(0xA7, NaturalLog,                "LN",            NaturalLogFunction,                "natural logarithm") \
  X(0xA8, Square,                    "SQR",           SquareFunction,                    "square") \
  X(0xA9, SquareRoot,                "SQRT",          SquareRootFunction,                "square root") \
  X(0xAA, ArcTangent,                "ATN",           ArcTangentFunction,                "arc tangent") \
  X(0xAB, Pi,                        "PI",            PiFunction,                        "the number pi") \
  X(0xAC, IntegerPart,               "INT",           IntegerPartFunction,               "integer part of a number") \
  X(0xAD, Random,                    "RND",           RandomFunction,                    "a random number below n") \
  X(0xAE, ColourNumber,              "RGB",           ColourNumberFunction,              "the colour of red, green and blue components") \
  X(0xAF, Inkey,                     "INKEY",         InkeyFunction,                     "the last character typed, as text; clears it") \
  X(0xB0, GetKey,                    "GETKEY",        GetKeyFunction,                    "waits for a character or a key-down") \
  X(0xB1, KeyIn,                     "KEYIN",         KeyInFunction,                     "1 when the last character typed occurs in a text") \
  X(0xB2, MouseIn,                   "MOUSEIN",       MouseInFunction,                   "1 when the mouse is inside a pixel rectangle") \
  X(0xB3, MouseInCell,               "MOUSEINCELL",   MouseInCellFunction,               "1 when the mouse is inside a rectangle of text cells") \
  X(0xB4, MenuCommandIs,             "MOUSEBUTTON",   MenuCommandIsFunction,             "1 when MenuCommand is n") \
  X(0xB5, KeyCodeIs,                 "KEYCODE",       KeyCodeIsFunction,                 "1 when the last key down is n") \
  X(0xB6, Mci,                       "MCI",           MciFunction,                       "an MCI command string; the returned text or the error text") \
  X(0xB7, IntegerElement,            "ARRAYINT",      IntegerElementFunction,            "an element of the whole integer array") \
  X(0xB8, LongElement,               "ARRAYLONG",     LongElementFunction,               "an element of the whole long array") \
  X(0xB9, FloatElement,              "ARRAYFLOAT",    FloatElementFunction,              "an element of the whole float array") \
  X(0xBA, StringElement,             "ARRAYSTR",      StringElementFunction,             "an element of the whole string array") \
  X(0xBC, CommandLineParameter,      "PARAMSTR",      CommandLineParameterFunction,      "command line parameter n; 0 is the program itself") \
  X(0xBD, NumberOfText,              "VAL",           NumberOfTextFunction,              "the number a text begins with") \
  X(0xBE, AnsiToOem,                 "ANSITOOEM",     AnsiToOemFunction,                 "a text converted from the ANSI to the OEM character set") \
  X(0xBF, OemToAnsi,                 "OEMTOANSI",     OemToAnsiFunction,                 "a text converted from the OEM to the ANSI character set") \
  X(0xC0, DriveSize,                 "DISKSIZE",      DriveSizeFunction,                 "size of a drive") \
  X(0xC1, DriveFree,                 "DISKFREE",      DriveFreeFunction,                 "free space of a drive") \
  X(0xC2, DriveDirectory,            "CURDIR",        DriveDirectoryFunction,            "current directory of a drive") \
  X(0xC3, FirstFile,                 "FINDFIRST",     FirstFileFunction,                 "the first file name matching a pattern") \
  X(0xC4, NextFile,                  "FINDNEXT",      NextFileFunction,                  "the next file name matching the pattern") \
  X(0xC5, FileSizeByName,            "FSIZE",         FileSizeByNameFunction,            "size of a file by name") \
  X(0xC6, EndOfFile,                 "EOF",           EndOfFileFunction,                 "1 at the end of a slot's text file") \
  X(0xC7, ReadProfile,               "READPROFILE",   ReadProfileFunction,               "reads an INI entry or a registry value") \
  X(0xC8, Choose,                    "IIF",           ChooseFunction,                    "one of two values, chosen by a condition") \
  X(0xC9, Time,                      "TIME",          TimeFunction,                      "the time of day") \
  X(0xCA, Today,                     "DATE",          TodayFunction,                     "today's date") \
  X(0xCB, Pixel,                     "GETPIXEL",      PixelFunction,                     "colour of a pixel") \
  X(0xCC, ClipboardText,             "CLIPTEXT",      ClipboardTextFunction,             "the clipboard's text") \
  X(0xCD, DecimalLog,                "LOG",           DecimalLogFunction,                "decimal logarithm") \
  X(0xCE, Tangent,                   "TAN",           TangentFunction,                   "tangent") \
  X(0xCF, Cotangent,                 "COT",           CotangentFunction,                 "cotangent") \
  X(0xD0, Power,                     "POW",           PowerFunction,                     "a number to the power of another") \
  X(0xD1, Folder,                    "DIRDIALOG",     FolderFunction,                    "the folder dialog; the chosen folder becomes the current directory") \
  X(0xD2, DbOpen,                    "DBOPEN",        DbOpenFunction,                    "opens a table in the current slot") \
  X(0xD3, DbSelect,                  "DBSELECT",      DbSelectFunction,                  "selects the current table slot") \
  X(0xD4, DbGo,                      "DBGO",          DbGoFunction,                      "moves to a record") \
  X(0xD5, DbClose,                   "DBCLOSE",       DbCloseFunction,                   "closes the current table") \
  X(0xD6, DbField,                   "DBFIELD",       DbFieldFunction,                   "a field of the current record as text") \
  X(0xD7, DbFieldNumber,             "DBFIELDN",      DbFieldNumberFunction,             "a field of the current record as a number") \
  X(0xD8, DbIndex,                   "DBINDEX",       DbIndexFunction,                   "attaches or detaches index files") \
  X(0xDB, DbSeek,                    "DBSEEK",        DbSeekFunction,                    "searches the main index for a key") \
  X(0xDC, DbLocate,                  "DBLOCATE",      DbLocateFunction,                  "searches the records for a field's value") \
  X(0xDD, DbPut,                     "DBPUT",         DbPutFunction,                     "stores a text into a field of the record buffer") \
  X(0xDE, DbPutNumber,               "DBPUTN",        DbPutNumberFunction,               "stores a number into a field of the record buffer") \
  X(0xDF, DbWrite,                   "DBWRITE",       DbWriteFunction,                   "writes the record buffer") \
  X(0xE0, DbDelete,                  "DBDELETE",      DbDeleteFunction,                  "marks the current record deleted") \
  X(0xE1, DbRecall,                  "DBRECALL",      DbRecallFunction,                  "clears the current record's deletion mark") \
  X(0xE2, DbPack,                    "DBPACK",        DbPackFunction,                    "removes the deleted records") \
  X(0xE3, DbAppend,                  "DBAPPEND",      DbAppendFunction,                  "appends a blank record") \
  X(0xE4, CompactToShortDate,        "DTOC",          CompactToShortDateFunction,        "yyyymmdd as a short date") \
  X(0xE5, ShortDateToCompact,        "CTOD",          ShortDateToCompactFunction,        "a short date as yyyymmdd") \
  X(0xE6, SendMessage,               "SENDMSG",       SendMessageFunction,               "sends a message to a window; what its procedure returns") \
  X(0xE7, FindWindowByTitle,         "FINDWINDOW",    FindWindowByTitleFunction,         "the first top-level window whose title begins with a text") \
  X(0xE8, ActiveWindow,              "ACTIVEWINDOW",  ActiveWindowFunction,              "the active window") \
  X(0xE9, Activate,                  "ACTIVATE",      ActivateFunction,                  "activates a window; the one active before") \
  X(0xEA, ShowWindow,                "SHOWWINDOW",    ShowWindowFunction,                "shows or hides a window; 1 when it was visible") \
  X(0xEB, SetFocus,                  "SETFOCUS",      SetFocusFunction,                  "gives a window the keyboard focus; the one that had it") \
  X(0xEC, HasFocus,                  "HASFOCUS",      HasFocusFunction,                  "1 when a window has the focus") \
  X(0xED, DestroyWindow,             "DESTROYWINDOW", DestroyWindowFunction,             "destroys a window") \
  X(0xEE, CreateButton,              "BUTTON",        CreateButtonFunction,              "creates a push button") \
  X(0xEF, CreateDefaultButton,       "BUTTON2",       CreateDefaultButtonFunction,       "creates a default push button") \
  X(0xF0, CreateCheckBox,            "BUTTON3",       CreateCheckBoxFunction,            "creates a check box") \
  X(0xF1, CreateRadioButton,         "BUTTON4",       CreateRadioButtonFunction,         "creates a radio button") \
  X(0xF2, CreateGroupBox,            "BUTTON5",       CreateGroupBoxFunction,            "creates a group box") \
  X(0xF3, CreateStatic,              "STATIC",        CreateStaticFunction,              "creates a static text") \
  X(0xF4, CreateIcon,                "STATIC2",       CreateIconFunction,                "creates a static icon") \
  X(0xF5, CreateEdit,                "EDIT",          CreateEditFunction,                "creates an edit field") \
  X(0xF6, TemplateDialog,            "DIALOG",        TemplateDialogFunction,            "a dialog from the runtime's template, retitled and placed") \
  X(0xF7, DialogWindow,              "CREATEDIALOG",  DialogWindowFunction,              "creates a window of class DIALOG") \
  X(0xF8, WindowText,                "GETTEXT",       WindowTextFunction,                "text of a window") \
  X(0xF9, CheckState,                "CHECKED",       CheckStateFunction,                "check state of a button") \
  X(0xFA, PortInWord,                "PORTINW",       PortInWordFunction,                "reads a word from a hardware port") \
  X(0xFB, EnvironmentVariable,       "GETENV",        EnvironmentVariableFunction,       "value of an environment variable") \
  X(0xFC, SendVirtualKey,            "SENDVKEY",      SendVirtualKeyFunction,            "sends a virtual key to a window") \
  X(0xFD, StartProgram,              "SHELL",         StartProgramFunction,              "starts a program without waiting") \
  X(0xFE, ReadAndReturnZero,         "VOID",          ReadAndReturnZeroFunction,         "reads its argument; 0")
// clang-format on
