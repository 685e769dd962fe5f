/*
 * Looks up the text of an MCI error code in a fixed table of Windows-1252 texts, searched by
 * MciErrorText. Codes with no entry, kMciOk among them, have no text.
 */
#include "sound/mci_errors.h"

namespace morven {
namespace {

struct ErrorText {
  uint32_t code;
  // Where a hex escape is followed by a letter a to f, the literal is split, as in "\xF6""ffnet",
  // because a hex escape would otherwise take those letters as more hex digits.
  const char* text;  // Windows-1252
};

// The texts keep their escapes and splits as they are.
// clang-format off
constexpr ErrorText kTexts[] = {
    {kMciUnrecognizedKeyword, "Der Befehl enth\xE4lt einen unbekannten Parameter."},
    {kMciUnrecognizedCommand, "Unbekannter MCI-Befehl."},
    {kMciInvalidDeviceName, "Das Ger\xE4t ist nicht ge\xF6""ffnet oder unbekannt."},
    {kMciDeviceOpen, "Der Ger\xE4tename wird bereits verwendet."},
    {kMciMissingCommandString, "Es wurde kein Befehl angegeben."},
    {kMciBadInteger, "Eine Zahl im Befehl ist ung\xFCltig oder fehlt."},
    {kMciMissingParameter, "Dem Befehl fehlt ein Parameter."},
    {kMciUnsupportedFunction, "Das Ger\xE4t kann diesen Befehl nicht ausf\xFChren."},
    {kMciFileNotFound, "Die Datei wurde nicht gefunden."},
    {kMciCannotUseAll, "Der Ger\xE4tename \"all\" ist bei diesem Befehl nicht erlaubt."},
    {kMciExtensionNotFound, "Zu dieser Dateierweiterung gibt es keinen Ger\xE4tetyp."},
    {kMciOutOfRange, "Der Wert liegt au\xDF""erhalb des g\xFCltigen Bereichs."},
    {kMciDuplicateAlias, "Der Aliasname wird bereits verwendet."},
    {kMciMissingDeviceName, "Es wurde kein Ger\xE4tename angegeben."},
    {kMciBadTimeFormat, "Ung\xFCltiges Zeitformat."},
    {kMciNoClosingQuote, "Es fehlt ein schlie\xDF""endes Anf\xFChrungszeichen."},
    {kMciInvalidFile, "Die Datei ist besch\xE4""digt oder hat nicht das Format des Ger\xE4ts."},
};
// clang-format on

}  // namespace

// Scans the table in order and takes the first matching code; on a miss, `text` is left as it was.
bool MciErrorText(uint32_t code, std::string_view& text) {
  for (const ErrorText& e : kTexts) {
    if (e.code != code) continue;
    text = e.text;
    return true;
  }
  return false;
}

}  // namespace morven
