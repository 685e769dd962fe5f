// The settings file beside a program: which lines set what, which are noted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/host/program_settings.h"

namespace morven::platform {
namespace {

// Collects one parse in a form a single EXPECT_EQ can compare: each setting flattened to a
// "NAME=value" string, and the notes exactly as the parser wrote them.
struct Parsed {
  std::vector<std::string> settings;  // "NAME=value"
  std::vector<std::string> notes;
};

// Parses as if the settings file lay in "/srv/app", so every relative path in the cases comes out
// below that directory; the parser appends its notes straight into parsed.notes through the
// reference it is given.
Parsed Parse(const std::string& text) {
  Parsed parsed;
  for (const ProgramSetting& s : ParseProgramSettings(text, "/srv/app", parsed.notes))
    parsed.settings.push_back(s.name + "=" + s.value);
  return parsed;
}

TEST(ProgramSettings, ValuesAndPaths) {
  // HOME is set before any case runs because a value starting with "~/" is expanded from it, so
  // "~/Kunden" becomes this HOME followed by "/Kunden".
  setenv("HOME", "/home/anna", 1);
  struct Case {
    const char* line;
    const char* setting;
  } cases[] = {
      {"MORVEN_DRIVE_C=/daten", "MORVEN_DRIVE_C=/daten"},
      {"MORVEN_DRIVE_C=daten", "MORVEN_DRIVE_C=/srv/app/daten"},  // from the file's directory
      {"MORVEN_DRIVE_C=.", "MORVEN_DRIVE_C=/srv/app/."},
      {"MORVEN_DRIVE_D=~/Kunden", "MORVEN_DRIVE_D=/home/anna/Kunden"},
      {"  MORVEN_DRIVE_E =\t/x y  ", "MORVEN_DRIVE_E=/x y"},         // blanks around, not inside
      {"MORVEN_DRIVE_F=\"/mit Leer\"", "MORVEN_DRIVE_F=/mit Leer"},  // quotes
      {"MORVEN_DRIVE_G='rel'", "MORVEN_DRIVE_G=/srv/app/rel"},
      {"MORVEN_DRIVE_h=/klein", "MORVEN_DRIVE_H=/klein"},                        // the letter in either case
      {"MORVEN_DRIVE_C=/a=b", "MORVEN_DRIVE_C=/a=b"},                            // the first "=" splits
      {"MORVEN_ODBC_LIBRARY=libodbc.so.2", "MORVEN_ODBC_LIBRARY=libodbc.so.2"},  // searched by the system
      {"MORVEN_ODBC_LIBRARY=lib/odbc.so", "MORVEN_ODBC_LIBRARY=/srv/app/lib/odbc.so"},
      {"MORVEN_COM1=/dev/ttyUSB0", "MORVEN_COM1=/dev/ttyUSB0"},
      {"MORVEN_COM12=dev/waage", "MORVEN_COM12=/srv/app/dev/waage"},
      {"MORVEN_PROGRAM_notepad=gedit --new-window", "MORVEN_PROGRAM_NOTEPAD=gedit --new-window"},  // as written
      {"MORVEN_SOUNDFONT=sf2/GM.sf2", "MORVEN_SOUNDFONT=/srv/app/sf2/GM.sf2"},
      {"MORVEN_BRIDGE=morv16", "MORVEN_BRIDGE=morv16"},  // searched in PATH
      {"MORVEN_BRIDGE=./morv16", "MORVEN_BRIDGE=/srv/app/./morv16"},
      {"MORVEN_LIBRARY_PATH=dll:/opt/dll::~/x", "MORVEN_LIBRARY_PATH=/srv/app/dll:/opt/dll:/home/anna/x"},
  };
  // Each line is parsed alone with a line end added, so every case must give exactly one setting
  // and no note; the library path case shows each colon-separated part is resolved on its own and
  // the empty part between "::" is dropped.
  for (const Case& c : cases) {
    Parsed parsed = Parse(std::string(c.line) + "\n");
    EXPECT_EQ(parsed.settings, std::vector<std::string>{c.setting}) << c.line;
    EXPECT_TRUE(parsed.notes.empty()) << c.line;
  }
}

TEST(ProgramSettings, SkippedAndNotedLines) {
  Parsed parsed = Parse(
      "\xEF\xBB\xBF# Laufwerke\r\n"  // a byte-order mark and a comment
      "\r\n"
      "   \t\n"
      "MORVEN_DRIVE_C=/a\r\n"
      "MORVEN_LOG=x.log\n"  // a variable, but not a setting of the file
      "MORVEN_DRIVE_CD=/b\n"
      "MORVEN_DRIVE_1=/b\n"
      "MORVEN_COM0=/dev/ttyS0\n"
      "MORVEN_BRIDGE_TIMEOUT=5\n"
      "MORVEN_PROGRAM_=x\n"
      "FARBE=blau\n"
      "nur Text\n"
      "=wert\n"
      "MEIN NAME=x\n"
      "MORVEN_DRIVE_D=\n"       // empty: no setting, no note
      "MORVEN_DRIVE_E=/last");  // no line end at the end
  // Only C and E remain: D's empty value gives nothing at all, and the last line still counts
  // although no line end follows it.
  EXPECT_EQ(parsed.settings, (std::vector<std::string>{"MORVEN_DRIVE_C=/a", "MORVEN_DRIVE_E=/last"}));
  // Notes keep line order and come in two kinds: a well-formed NAME=VALUE whose name is not a
  // known setting, and a line with no "=", an empty name or a blank inside the name.
  EXPECT_EQ(parsed.notes, (std::vector<std::string>{
                              "line 5: unknown setting MORVEN_LOG, ignored",
                              "line 6: unknown setting MORVEN_DRIVE_CD, ignored",
                              "line 7: unknown setting MORVEN_DRIVE_1, ignored",
                              "line 8: unknown setting MORVEN_COM0, ignored",
                              "line 9: unknown setting MORVEN_BRIDGE_TIMEOUT, ignored",
                              "line 10: unknown setting MORVEN_PROGRAM_, ignored",
                              "line 11: unknown setting FARBE, ignored",
                              "line 12: not NAME=VALUE, ignored",
                              "line 13: not NAME=VALUE, ignored",
                              "line 14: not NAME=VALUE, ignored",
                          }));
}

}  // namespace
}  // namespace morven::platform
