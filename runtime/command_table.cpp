#include "core/command_table.h"

#include <array>

#include "console/colour_state.h"
#include "console/console_input.h"
#include "console/event_state.h"
#include "console/placement_commands.h"
#include "console/print_command.h"
#include "console/screen_commands.h"
#include "console/wait_commands.h"
#include "core/area_variables.h"
#include "core/arrays.h"
#include "core/assignment.h"
#include "core/basic_commands.h"
#include "core/control_flow.h"
#include "core/not_built.h"
#include "core/number_text.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "data/dbase_functions.h"
#include "data/file_slots.h"
#include "data/file_system.h"
#include "data/sql_commands.h"
#include "errors/run_error.h"
#include "functions/numeric_functions.h"
#include "functions/string_key.h"
#include "graphics/bitmap_commands.h"
#include "graphics/clipboard_text.h"
#include "graphics/graphics_commands.h"
#include "graphics/icon_commands.h"
#include "graphics/print_job.h"
#include "sound/chord.h"
#include "sound/sound_commands.h"
#include "system/io_port_commands.h"
#include "system/library_calls.h"
#include "system/partner_commands.h"
#include "system/process_commands.h"
#include "system/profile_commands.h"
#include "ui/control_commands.h"
#include "ui/menu_commands.h"
#include "ui/standard_dialogs.h"
#include "ui/string_list.h"

namespace morven {
namespace {

struct TokenHandler {
  Token token;
  CommandHandler handler;
};

// The commands the runtime has. Every other token with a command reports itself as
// not available; the tokens without a command are procedure calls.
constexpr TokenHandler kHandlers[] = {
    {kTokNop, NoOperationCommand},
    {kTokWriteProfile, WriteProfileCommand},
    {kTokFreeLibrary, FreeLibraryCommand},
    {kTokEval, EvaluateLineCommand},
    {kTokScreen, LogicalCoordinatesCommand},
    {kTokDoEvent, WaitOneMessageCommand},
    {kTokKillTimer, StopTimerCommand},
    {kTokSetTimer, StartTimerCommand},
    {kTokPaintMode, PaintModeCommand},
    {kTokWriteArea, WriteAreaBlockCommand},
    {kTokPokeText, StoreAreaTextCommand},
    {kTokPokeLong, StoreAreaLongCommand},
    {kTokEndPartner, EndPartnerCommand},
    {kTokEval1, EvaluateFirstArgumentCommand},
    {kTokTrueColor, SetTrueColorCommand},
    {kTokSetMenuCommand, SetMenuCommandCommand},
    {kTokMoveWindow, PlaceWindowCommand},
    {kTokSetFileAttr, SetAttributesCommand},
    {kTokLoadArea, LoadAreaTextFileCommand},
    {kTokPokeStrZ, StoreAreaTextZeroCommand},
    {kTokPokeWord, StoreAreaWordCommand},
    {kTokPokeByte, StoreAreaByteCommand},
    {kTokFreeArea, ReleaseAreaCommand},
    {kTokDimArea, DimensionAreaCommand},
    {kTokBinOpen, OpenBinaryCommand},
    {kTokBinClose, CloseBinaryCommand},
    {kTokBinWrite, WriteByteCommand},
    {kTokBinSeek, SeekBinaryCommand},
    {kTokFileMode, SetFileOpenModeCommand},
    {kTokStringKey, SetStringKeyCommand},
    {kTokDefFn, NoOperationCommand},  // a user-defined function's definition line
    {kTokEndIf, NoOperationCommand},
    {kTokIfBlock, IfTrueBlockCommand},
    {kTokElse, ElseCommand},
    {kTokIfNotBlock, IfFalseBlockCommand},
    {kTokWhile, WhileTrueCommand},
    {kTokWhileNot, WhileFalseCommand},
    {kTokWend, WendCommand},
    {kTokReturn, ReturnCommand},
    {kTokEndProc, EndProcCommand},
    {kTokGoto, JumpCommand},
    {kTokGosub, GosubCommand},
    {kTokProc, ProcCommand},
    {kTokCls, ClearScreenCommand},
    {kTokRepaint, RepaintCommand},
    {kTokPrint, PrintCommand},
    {kTokDecimals, SetDecimalsCommand},
    {kTokStringWidth, SetStringWidthCommand},
    {kTokNumberWidth, SetNumberWidthCommand},
    {kTokTitle, TitleCommand},
    {kTokPlaceWindow, PlaceMainWindowCommand},
    {kTokRandomize, SeedRandomCommand},
    {kTokLocate, LocateCommand},
    {kTokEnd, EndCommand},
    {kTokWaitKey, WaitKeyDownCommand},
    {kTokWaitChar, WaitCharCommand},
    {kTokWaitMouse, WaitMouseCommand},
    {kTokWaitInput, WaitInputCommand},
    {kTokArrayInteger, StoreIntegerElementCommand},
    {kTokArrayLong, StoreLongElementCommand},
    {kTokArrayFloat, StoreFloatElementCommand},
    {kTokArrayString, StoreStringElementCommand},
    {kTokDimInteger, DimIntegerArrayCommand},
    {kTokDimLong, DimLongArrayCommand},
    {kTokDimFloat, DimFloatArrayCommand},
    {kTokDimString, DimStringArrayCommand},
    {kTokDeclare, DeclareVariablesCommand},
    {kTokInput, InputCommand},
    {kTokLet, AssignmentCommand},
    {kTokParams, DeclareParametersCommand},
    {kTokInc, IncrementCommand},
    {kTokDec, DecrementCommand},
    {kTokAddTo, AddToCommand},
    {kTokSubFrom, SubtractFromCommand},
    {kTokFileCopy, CopyFileCommand},
    {kTokShowMax, ShowMaximizedCommand},
    {kTokShowMin, ShowMinimizedCommand},
    {kTokShowNormal, ShowNormalCommand},
    {kTokColor, ColorCommand},
    {kTokFont, FontCommand},
    {kTokListClear, ListClearCommand},
    {kTokListAdd, ListAddCommand},
    {kTokListFiles, ListFilesCommand},
    {kTokListWindows, ListWindowsCommand},
    {kTokMsgBox, MessageBoxCommand},
    {kTokChDir, ChangeDirectoryCommand},
    {kTokMkDir, MakeDirectoryCommand},
    {kTokRmDir, RemoveDirectoryCommand},
    {kTokTBox, TextBoxCommand},
    {kTokAssign, AssignCommand},
    {kTokRename, RenameCommand},
    {kTokAppend, AppendCommand},
    {kTokClose, CloseTextCommand},
    {kTokErase, EraseCommand},
    {kTokReset, ResetCommand},
    {kTokRewrite, RewriteCommand},
    {kTokErrorMode, SetErrorModeCommand},
    {kTokElseIf, ElseCommand},  // an else-if reached after its branch ran
    {kTokListSet, ListSetCommand},
    {kTokWindowStyle, WindowOptionsCommand},
    {kTokMakeIndex, MakeIndexCommand},
    {kTokMakeTable, MakeTableCommand},
    {kTokRem, NoOperationCommand},
    {kTokSetScrollPos, SetScrollPosCommand},
    {kTokSetScrollRange, SetScrollRangeCommand},
    {kTokEnableWindow, EnableWindowCommand},
    {kTokSetText, SetTextCommand},
    {kTokSendMessage, SetCheckCommand},
    {kTokControlFont, ControlFontCommand},
    {kTokLoadMenu, LoadMenuCommand},
    {kTokInsertMenu, InsertMenuCommand},
    {kTokCheckMenu, CheckMenuCommand},
    {kTokEnableMenu, EnableMenuCommand},
    {kTokRemoveMenu, RemoveMenuCommand},
    {kTokMenuBarItem, MenuBarItemCommand},
    {kTokContextMenu, ContextMenuCommand},
    {kTokMenuItem, MenuItemCommand},
    {kTokMenuSeparator, MenuSeparatorCommand},
    {kTokTrackMenu, TrackMenuCommand},
    {kTokPopup, PopupCommand},
    {kTokSubPopup, SubPopupCommand},
    {kTokEndSubPopup, EndSubPopupCommand},
    {kTokPSet, SetPixelCommand},
    {kTokFloodFill, FloodFillCommand},
    {kTokLine, LineCommand},
    {kTokLineTo, LineToCommand},
    {kTokMoveTo, MoveToCommand},
    {kTokRectangle, RectangleCommand},
    {kTokRoundRect, RoundRectCommand},
    {kTokPie, PieCommand},
    {kTokArc, ArcCommand},
    {kTokChord, ChordCommand},
    {kTokEllipse, EllipseCommand},
    {kTokBrush, BrushCommand},
    {kTokPen, PenCommand},
    {kTokCreateFont, CreateFontCommand},
    {kTokFontCharset, FontCharsetCommand},
    {kTokFontAngle, FontAngleCommand},
    {kTokTextColor, TextColoursCommand},
    {kTokTextOut, TextOutCommand},
    {kTokEnumFonts, FontFamiliesCommand},
    {kTokStartPaint, StartPaintCommand},
    {kTokEndPaint, EndPaintCommand},
    {kTokStartPrint, StartPrintCommand},
    {kTokNewPage, NewPageCommand},
    {kTokEndPrint, EndPrintCommand},
    {kTokScreenCopy, ScreenCopyCommand},
    {kTokWinCopy, WindowCopyCommand},
    {kTokClipClear, ClipboardClearCommand},
    {kTokClipText, ClipboardTextCommand},
    {kTokMCls, MemoryClearCommand},
    {kTokMLoadBmp, MemoryLoadCommand},
    {kTokCopyBmpToMem, CopyToMemoryCommand},
    {kTokMCopyBmp, MemoryCopyCommand},
    {kTokMCopySizedBmp, MemoryCopySizedCommand},
    {kTokCopyDBmp, CopyInPictureCommand},
    {kTokCopySizedBmp, CopySizedInPictureCommand},
    {kTokLoadBmp, DrawBmpFileCommand},
    {kTokLoadSizedBmp, DrawBmpFileSizedCommand},
    {kTokDrawExtBmp, DrawModuleBitmapCommand},
    {kTokDrawSizedExtBmp, DrawModuleBitmapSizedCommand},
    {kTokSaveBmp, SaveBmpCommand},
    {kTokSaveBmpToClip, SaveBmpToClipboardCommand},
    {kTokClipLoadBmp, ClipboardLoadBmpCommand},
    {kTokDrawIcon, DrawIconCommand},
    {kTokDrawFileIcon, DrawFileIconCommand},
    {kTokDrawResIcon, DrawModuleIconCommand},
    {kTokDrawStdIcon, DrawSystemIconCommand},
    {kTokWindowIcon, WindowIconCommand},
    {kTokStdCursor, StandardPointerCommand},
    {kTokResCursor, ModulePointerCommand},
    {kTokShowMouse, ShowPointerCommand},
    {kTokSqlNull, SqlNullTextCommand},
    {kTokSqlSeparators, SqlSeparatorsCommand},
    {kTokSqlExec, SqlExecuteCommand},
    {kTokSqlDisconnect, SqlDisconnectCommand},
    {kTokBeep, BeepCommand},
    {kTokTone, ToneCommand},
    {kTokPlayWave, PlayWaveCommand},
    {kTokPlay, PlayTuneCommand},
    {kTokMidi, MidiChordCommand},
    {kTokExec, ExecCommand},
    {kTokChain, ChainCommand},
    {kTokExitWindows, ExitWindowsCommand},
    {kTokWinHelp, WinHelpCommand},
    {kTokPostText, PostTextCommand},
    {kTokSendAtoms, SendAtomsCommand},
    {kTokPortOut, PortOutCommand},
    {kTokPortOut2, PortOutWordCommand},
};

constexpr bool HasNoCommand(uint8_t token) {
  // The conditional prefixes: the main loop handles them before dispatch, so when one
  // is dispatched (behind another prefix) it is a call.
  return IsProcedureCallToken(token) || token == kTokIf || token == kTokIfNot;
}

constexpr std::array<CommandHandler, 256> BuildTable() {
  std::array<CommandHandler, 256> table{};
  for (int t = 0; t < 256; ++t) table[static_cast<size_t>(t)] = HasNoCommand(static_cast<uint8_t>(t)) ? nullptr : CommandNotAvailable;
  for (const TokenHandler& h : kHandlers) table[h.token] = h.handler;
  return table;
}

constexpr std::array<CommandHandler, 256> kTable = BuildTable();

}  // namespace

CommandHandler HandlerOf(uint8_t token) { return kTable[token]; }

}  // namespace morven
