/*
 * Names each command token byte for listings and diagnostics, and finds the byte from a name,
 * through one 256-entry table filled at compile time. A short alias list adds spellings that are
 * accepted only on lookup. Two static_asserts tie the table to the token list: each name must be a
 * well-formed word that is unique ignoring case. A byte must have a name exactly when it is not a
 * procedure-call token, with CALL as the one named exception. A command added to
 * core/registration/command_list.h without a line here therefore stops the build.
 */
#include "core/token_names.h"

#include <array>
#include <cstddef>

#include "platform/name_match.h"

namespace morven {
namespace {

// One entry per token byte. Where the runtime names a command itself (in a message
// detail or text) that keyword is used; the other names are ours. nullptr marks the
// tokens without a handler: the line is a user procedure call and listings write the
// token as its hex value (0xFF alone is called CALL).
constexpr std::array<const char*, 256> kMnemonics = [] {
  // Value-initialized, so every byte not assigned below stays nullptr; the lambda runs in the
  // compiler because it initializes a constexpr variable.
  std::array<const char*, 256> m{};
  // The order of these lines does not matter. An index must be a Token enumerator, so a byte
  // missing from the token list cannot be named, and a listed command without a line fails
  // MnemonicsMatchHandlers.
  m[kTokNop] = "NOP";
  m[kTokEval] = "EVAL";
  m[kTokScreen] = "SCREEN";
  m[kTokCopyBmpToMem] = "COPYBMPTOMEM";
  m[kTokDoEvent] = "DOEVENT";
  m[kTokFreeLibrary] = "FREELIBRARY";
  m[kTokMCls] = "MCLS";
  m[kTokSaveBmpToClip] = "SAVEBMPTOCLIP";
  m[kTokClipLoadBmp] = "CLIPLOADBMP";
  m[kTokLoadMenu] = "LOADMENU";
  m[kTokResCursor] = "RESCURSOR";
  m[kTokMCopySizedBmp] = "MCOPYSIZEDBMP";
  m[kTokDrawSizedExtBmp] = "DRAWSIZEDEXTBMP";
  m[kTokDrawExtBmp] = "DRAWEXTBMP";
  m[kTokKillTimer] = "KILLTIMER";
  m[kTokSetTimer] = "SETTIMER";
  m[kTokPaintMode] = "PAINTMODE";
  m[kTokEndPaint] = "ENDPAINT";
  m[kTokStartPaint] = "STARTPAINT";
  m[kTokNewPage] = "NEWPAGE";
  m[kTokWriteArea] = "WRITEAREA";
  m[kTokPokeText] = "POKETEXT";
  m[kTokPokeLong] = "POKELONG";
  m[kTokEndPartner] = "ENDPARTNER";
  m[kTokPostText] = "POSTTEXT";
  m[kTokSendAtoms] = "SENDATOMS";
  m[kTokEval1] = "EVAL1";
  m[kTokSetScrollPos] = "SETSCROLLPOS";
  m[kTokSetScrollRange] = "SETSCROLLRANGE";
  m[kTokTrueColor] = "TRUECOLOR";
  m[kTokSetMenuCommand] = "SETMENUCOMMAND";
  m[kTokEnableWindow] = "ENABLEWINDOW";
  m[kTokExitWindows] = "EXITWINDOWS";
  m[kTokInsertMenu] = "INSERTMENU";
  m[kTokCheckMenu] = "CHECKMENU";
  m[kTokEnableMenu] = "ENABLEMENU";
  m[kTokRemoveMenu] = "REMOVEMENU";
  m[kTokMoveWindow] = "MOVEWINDOW";
  m[kTokSetFileAttr] = "SETFILEATTR";
  m[kTokWinCopy] = "WINCOPY";
  m[kTokPortOut] = "PORTOUT";
  m[kTokWinHelp] = "WINHELP";
  m[kTokLoadArea] = "LOADAREA";
  m[kTokPokeStrZ] = "POKESTRZ";
  m[kTokPokeWord] = "POKEWORD";
  m[kTokPokeByte] = "POKEBYTE";
  m[kTokFreeArea] = "FREEAREA";
  m[kTokDimArea] = "DIMAREA";
  m[kTokBinOpen] = "BINOPEN";
  m[kTokBinClose] = "BINCLOSE";
  m[kTokBinWrite] = "BINWRITE";
  m[kTokBinSeek] = "BINSEEK";
  m[kTokEnumFonts] = "ENUMFONTS";
  m[kTokFileMode] = "FILEMODE";
  m[kTokControlFont] = "CONTROLFONT";
  m[kTokStringKey] = "STRINGKEY";
  m[kTokDrawFileIcon] = "DRAWFILEICON";
  m[kTokSqlNull] = "SQLNULL";
  m[kTokSqlSeparators] = "SQLSEPARATORS";
  m[kTokSqlExec] = "SQLEXEC";
  m[kTokSqlDisconnect] = "SQLDISCONNECT";
  m[kTokMCopyBmp] = "MCOPYBMP";
  m[kTokMLoadBmp] = "MLOADBMP";
  m[kTokDrawResIcon] = "DRAWRESICON";
  m[kTokShowMouse] = "SHOWMOUSE";
  m[kTokIf] = "IF";
  m[kTokIfNot] = "IFNOT";
  m[kTokDefFn] = "DEFFN";
  m[kTokEndIf] = "ENDIF";
  m[kTokIfBlock] = "IFBLOCK";
  m[kTokElse] = "ELSE";
  m[kTokIfNotBlock] = "IFNOTBLOCK";
  m[kTokWhile] = "WHILE";
  m[kTokWhileNot] = "WHILENOT";
  // The alias ENDWHILE in kAliases also finds this byte, but listings always write WEND.
  m[kTokWend] = "WEND";
  m[kTokReturn] = "RETURN";
  m[kTokEndProc] = "ENDPROC";
  m[kTokGoto] = "GOTO";
  m[kTokGosub] = "GOSUB";
  m[kTokProc] = "PROC";
  m[kTokCls] = "CLS";
  m[kTokRepaint] = "REPAINT";
  m[kTokExec] = "EXEC";
  m[kTokChain] = "CHAIN";
  m[kTokMenuBarItem] = "MENUBARITEM";
  m[kTokContextMenu] = "CONTEXTMENU";
  m[kTokMenuItem] = "MENUITEM";
  m[kTokMenuSeparator] = "MENUSEPARATOR";
  m[kTokTrackMenu] = "TRACKMENU";
  m[kTokPopup] = "POPUP";
  m[kTokSubPopup] = "SUBPOPUP";
  m[kTokEndSubPopup] = "ENDSUBPOPUP";
  m[kTokPlayWave] = "PLAYWAVE";
  m[kTokLoadSizedBmp] = "LOADSIZEDBMP";
  m[kTokLoadBmp] = "LOADBMP";
  m[kTokSaveBmp] = "SAVEBMP";
  m[kTokCopyDBmp] = "COPYDBMP";
  m[kTokCopySizedBmp] = "COPYSIZEDBMP";
  m[kTokPrint] = "PRINT";
  m[kTokDecimals] = "DECIMALS";
  m[kTokStringWidth] = "STRINGWIDTH";
  m[kTokNumberWidth] = "NUMBERWIDTH";
  m[kTokTextOut] = "TEXTOUT";
  m[kTokCreateFont] = "CREATEFONT";
  m[kTokFontCharset] = "FONTCHARSET";
  m[kTokBrush] = "BRUSH";
  m[kTokPen] = "PEN";
  m[kTokWindowIcon] = "WINDOWICON";
  m[kTokStdCursor] = "STDCURSOR";
  m[kTokDrawIcon] = "DRAWICON";
  m[kTokDrawStdIcon] = "DRAWSTDICON";
  m[kTokPSet] = "PSET";
  m[kTokFloodFill] = "FLOODFILL";
  m[kTokLine] = "LINE";
  m[kTokLineTo] = "LINETO";
  m[kTokMoveTo] = "MOVETO";
  m[kTokRectangle] = "RECTANGLE";
  m[kTokRoundRect] = "ROUNDRECT";
  m[kTokPie] = "PIE";
  m[kTokArc] = "ARC";
  m[kTokChord] = "CHORD";
  m[kTokEllipse] = "ELLIPSE";
  m[kTokTitle] = "TITLE";
  m[kTokPlaceWindow] = "PLACEWINDOW";
  m[kTokRandomize] = "RANDOMIZE";
  m[kTokBeep] = "BEEP";
  m[kTokLocate] = "LOCATE";
  m[kTokEnd] = "END";
  m[kTokWaitKey] = "WAITKEY";
  m[kTokWaitChar] = "WAITCHAR";
  m[kTokWaitMouse] = "WAITMOUSE";
  m[kTokWaitInput] = "WAITINPUT";
  // The suffixes %, &, ! and $ are the only non-alphanumeric characters MnemonicsWellFormed
  // accepts, so ARRAY% and DIM$ pass.
  m[kTokArrayInteger] = "ARRAY%";
  m[kTokArrayLong] = "ARRAY&";
  m[kTokArrayFloat] = "ARRAY!";
  m[kTokArrayString] = "ARRAY$";
  m[kTokDimInteger] = "DIM%";
  m[kTokDimLong] = "DIM&";
  m[kTokDimFloat] = "DIM!";
  m[kTokDimString] = "DIM$";
  m[kTokDeclare] = "DECLARE";
  m[kTokInput] = "INPUT";
  m[kTokLet] = "LET";
  m[kTokParams] = "PARAMS";
  m[kTokInc] = "INC";
  m[kTokDec] = "DEC";
  m[kTokAddTo] = "ADDTO";
  m[kTokSubFrom] = "SUBFROM";
  m[kTokFileCopy] = "FILECOPY";
  m[kTokMsgBox] = "MSGBOX";
  m[kTokShowMax] = "SHOWMAX";
  m[kTokShowMin] = "SHOWMIN";
  m[kTokShowNormal] = "SHOWNORMAL";
  m[kTokTextColor] = "TEXTCOLOR";
  m[kTokColor] = "COLOR";
  m[kTokFont] = "FONT";
  m[kTokListClear] = "LISTCLEAR";
  m[kTokListAdd] = "LISTADD";
  m[kTokListFiles] = "LISTFILES";
  m[kTokChDir] = "CHDIR";
  m[kTokMkDir] = "MKDIR";
  m[kTokRmDir] = "RMDIR";
  m[kTokTBox] = "TBOX";
  m[kTokTone] = "TONE";
  m[kTokMidi] = "MIDI";
  m[kTokAssign] = "ASSIGN";
  m[kTokRename] = "RENAME";
  m[kTokAppend] = "APPEND";
  m[kTokClose] = "CLOSE";
  m[kTokErase] = "ERASE";
  m[kTokReset] = "RESET";
  m[kTokRewrite] = "REWRITE";
  m[kTokWriteProfile] = "WRITEPROFILE";
  m[kTokStartPrint] = "STARTPRINT";
  m[kTokEndPrint] = "ENDPRINT";
  m[kTokErrorMode] = "ERRORMODE";
  m[kTokFontAngle] = "FONTANGLE";
  m[kTokScreenCopy] = "SCREENCOPY";
  m[kTokPlay] = "PLAY";
  m[kTokElseIf] = "ELSEIF";
  m[kTokListSet] = "LISTSET";
  m[kTokWindowStyle] = "WINDOWSTYLE";
  m[kTokClipClear] = "CLIPCLEAR";
  m[kTokClipText] = "CLIPTEXT";
  m[kTokMakeIndex] = "MAKEINDEX";
  m[kTokMakeTable] = "MAKETABLE";
  m[kTokSetText] = "SETTEXT";
  m[kTokSendMessage] = "SENDMESSAGE";
  m[kTokPortOut2] = "PORTOUT2";
  m[kTokListWindows] = "LISTWINDOWS";
  m[kTokRem] = "REM";
  // CALL gets a name even though IsProcedureCallToken counts it as a call, which is why
  // MnemonicsMatchHandlers checks it apart from the loop.
  m[kTokCall] = "CALL";
  return m;
}();

// Further spellings accepted by FindTokenByMnemonic; listings never write them.
struct Alias {
  const char* name;
  Token token;
};
// Each alias must differ, ignoring case, from every mnemonic, so a lookup yields one token
// whichever table answers.
constexpr Alias kAliases[] = {
    {"ENDWHILE", kTokWend},
};

// A mnemonic must be one word that the listing syntax cannot confuse with anything
// else: no blanks, colons or braces, not starting with "0x" or ".", and unique.
constexpr bool MnemonicsWellFormed() {
  for (size_t i = 0; i < kMnemonics.size(); ++i) {
    if (kMnemonics[i] == nullptr) continue;
    std::string_view name = kMnemonics[i];
    // Requiring an upper-case first letter also excludes a leading digit or '.'; "0x12" fails on
    // '0'.
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    for (char c : name) {
      bool letter_or_digit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!letter_or_digit && c != '%' && c != '&' && c != '!' && c != '$') return false;
    }
    // Comparing each name only with later bytes covers every pair once, and the scan runs only in
    // the compiler.
    for (size_t j = i + 1; j < kMnemonics.size(); ++j) {
      if (kMnemonics[j] != nullptr && SameIgnoringCase(name, kMnemonics[j])) return false;
    }
    // A mnemonic equal to an alias would leave that alias unreachable, since FindTokenByMnemonic
    // searches the mnemonics first.
    for (const Alias& alias : kAliases) {
      if (SameIgnoringCase(name, alias.name)) return false;
    }
  }
  return true;
}
static_assert(MnemonicsWellFormed(), "token mnemonics must be unique single words");

constexpr bool MnemonicsMatchHandlers() {
  // The loop stops before 0xFF because CALL is a procedure-call token that still has a name; a
  // CALL byte below 0xFF would make this check fail.
  for (int t = 0; t < 0xFF; ++t) {
    // A listed command with no name, or a name on an unlisted byte, returns false here.
    if ((kMnemonics[t] == nullptr) != IsProcedureCallToken(static_cast<uint8_t>(t))) return false;
  }
  // The loop skips CALL's byte, so this line makes sure that byte has its name.
  return kMnemonics[kTokCall] != nullptr;
}
static_assert(MnemonicsMatchHandlers(), "exactly the tokens with a handler, and 0xFF, have mnemonics");

}  // namespace

// A direct index with no search, valid for any uint8_t. A nullptr result tells the caller to write
// the token in hex.
const char* TokenMnemonic(uint8_t token) { return kMnemonics[token]; }

int FindTokenByMnemonic(std::string_view mnemonic) {
  // Mnemonics are searched byte by byte before the aliases. "wend" returns kTokWend from this
  // loop, while "endwhile" matches no mnemonic and reaches it through kAliases.
  for (size_t t = 0; t < kMnemonics.size(); ++t) {
    if (kMnemonics[t] != nullptr && SameIgnoringCase(mnemonic, kMnemonics[t])) return static_cast<int>(t);
  }
  for (const Alias& alias : kAliases) {
    if (SameIgnoringCase(mnemonic, alias.name)) return alias.token;
  }
  return -1;
}

}  // namespace morven
