#pragma once
// The settings file beside a program: the program file's name with ".env" added
// (PROGRAM.mvc.env; for a stand-alone program APP.env). It sets the program's drive
// mapping once, for every start, instead of variables exported by hand:
//
//   # drives of the order program
//   MORVEN_DRIVE_C=/srv/auftrag
//   MORVEN_DRIVE_D=daten
//
// One NAME=VALUE a line; blank lines and lines starting with "#" are skipped. Only the
// names in the table of program_settings.cpp are settings; a line with another name, or
// a line that is not NAME=VALUE, gives a one-line note on standard error and is skipped.
// docs/host.md describes the file for users.
#include <string>
#include <string_view>
#include <vector>

namespace morven::platform {

struct ProgramSetting {
  std::string name;
  std::string value;  // relative paths already taken from the file's directory
};

// The settings of a file's text, in file order; `notes` receives one text per skipped
// line ("line 3: ..."). `directory` is the absolute directory of the file; relative
// paths in values are taken from it, and "~/" from $HOME.
std::vector<ProgramSetting> ParseProgramSettings(std::string_view text, const std::string& directory,
                                                 std::vector<std::string>& notes);

// Reads the settings file of the program at program_path (absolute, in
// program_directory) when there is one and puts its settings into the environment,
// except those the environment already sets (not empty): a variable given for one run
// wins over the file. Notes go to standard error.
void ApplyProgramSettings(const std::string& program_path, const std::string& program_directory);

}  // namespace morven::platform
