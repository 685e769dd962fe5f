#include "platform/posix/host/program_settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/posix/files/host_files.h"
#include "platform/posix/host/diagnostics.h"

namespace morven::platform {
namespace {

// How a setting's value is read.
enum class ValueKind {
  kPath,      // a path: relative to the file's directory
  kPathList,  // paths separated by ":", each as kPath
  kSearched,  // a name the system searches for (a library, a program), or a path (one with a "/")
  kVerbatim,  // taken as written (a command line)
};

// What follows the rule's name in a setting's name.
enum class NameSuffix {
  kNone,    // nothing: the name is the setting
  kLetter,  // one letter A to Z (either case)
  kNumber,  // a number from 1
  kWord,    // letters, digits and "_" (letters in either case)
};

struct SettingRule {
  std::string_view name;
  NameSuffix suffix;
  ValueKind kind;
};

constexpr std::array kSettingRules = {
    SettingRule{"MORVEN_DRIVE_", NameSuffix::kLetter, ValueKind::kPath},
    SettingRule{"MORVEN_COM", NameSuffix::kNumber, ValueKind::kPath},
    SettingRule{"MORVEN_PROGRAM_", NameSuffix::kWord, ValueKind::kVerbatim},
    SettingRule{"MORVEN_SOUNDFONT", NameSuffix::kNone, ValueKind::kPath},
    SettingRule{"MORVEN_ODBC_LIBRARY", NameSuffix::kNone, ValueKind::kSearched},
    SettingRule{"MORVEN_LIBRARY_PATH", NameSuffix::kNone, ValueKind::kPathList},
    SettingRule{"MORVEN_BRIDGE", NameSuffix::kNone, ValueKind::kSearched},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `suffix` fits; its letters become upper case, as the variables are named.
bool FitSuffix(NameSuffix kind, std::string_view original, std::string& suffix) {
  suffix.assign(original);
  for (char& c : suffix)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  switch (kind) {
    case NameSuffix::kNone: return suffix.empty();
    case NameSuffix::kLetter: return suffix.size() == 1 && IsLetter(suffix[0]);
    case NameSuffix::kNumber:
      return !suffix.empty() && suffix[0] != '0' && std::all_of(suffix.begin(), suffix.end(), IsDigit);
    case NameSuffix::kWord: return !suffix.empty();  // the name's characters are checked already
  }
  return false;
}

// The rule for a name (letters of its suffix made upper case in `name`), or nullptr.
const SettingRule* FindRule(std::string& name) {
  for (const SettingRule& rule : kSettingRules) {
    if (name.compare(0, rule.name.size(), rule.name) != 0) continue;
    std::string suffix;
    if (!FitSuffix(rule.suffix, std::string_view(name).substr(rule.name.size()), suffix)) continue;
    name = std::string(rule.name) + suffix;
    return &rule;
  }
  return nullptr;
}

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A value written in matching double or single quotes stands without them.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::string PathFrom(const std::string& directory, std::string_view path) {
  if (!path.empty() && path[0] == '/') return std::string(path);
  if (path.substr(0, 2) == "~/") {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::string(home) + std::string(path.substr(1));
  }
  return directory + "/" + std::string(path);
}

std::string ResolveValue(ValueKind kind, const std::string& directory, std::string_view value) {
  if (kind == ValueKind::kVerbatim) return std::string(value);
  if (kind == ValueKind::kSearched && value.find('/') == std::string_view::npos) return std::string(value);
  if (kind != ValueKind::kPathList) return PathFrom(directory, value);
  std::string list;
  for (size_t start = 0;;) {
    size_t colon = value.find(':', start);
    std::string_view part =
        value.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    if (!part.empty()) list += (list.empty() ? "" : ":") + PathFrom(directory, part);
    if (colon == std::string_view::npos) return list;
    start = colon + 1;
  }
}

}  // namespace

std::vector<ProgramSetting> ParseProgramSettings(std::string_view text, const std::string& directory,
                                                 std::vector<std::string>& notes) {
  std::vector<ProgramSetting> settings;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from Windows editors
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    std::string_view line = Trim(raw.substr(0, raw.find_last_not_of('\r') + 1));
    if (line.empty() || line[0] == '#') continue;
    size_t equals = line.find('=');
    std::string name(Trim(line.substr(0, equals)));
    std::string prefix = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos || !IsName(name)) {
      notes.push_back(prefix + "not NAME=VALUE, ignored");
      continue;
    }
    const SettingRule* rule = FindRule(name);
    if (rule == nullptr) {
      notes.push_back(prefix + "unknown setting " + name + ", ignored");
      continue;
    }
    std::string_view value = Unquote(Trim(line.substr(equals + 1)));
    if (value.empty()) continue;  // like a variable set to nothing: no setting
    settings.push_back({name, ResolveValue(rule->kind, directory, value)});
  }
  return settings;
}

void ApplyProgramSettings(const std::string& program_path, const std::string& program_directory) {
  const std::string settings_path = program_path + ".env";
  if (!HostFileExists(settings_path)) return;
  std::string text;
  constexpr size_t kMaxSettingsSize = 1 << 20;  // a settings file is a few lines
  if (ReadFilePrefix(settings_path, kMaxSettingsSize, text) != ReadStatus::Ok) {
    Diagnose("%s: cannot be read, ignored", settings_path.c_str());
    return;
  }
  std::vector<std::string> notes;
  std::vector<ProgramSetting> settings = ParseProgramSettings(text, program_directory, notes);
  // What the environment sets is decided before the file sets anything, so that a
  // name given twice in the file takes its last value.
  std::vector<bool> set_outside(settings.size());
  for (size_t i = 0; i < settings.size(); ++i) {
    const char* current = std::getenv(settings[i].name.c_str());
    set_outside[i] = current != nullptr && *current != '\0';
  }
  for (size_t i = 0; i < settings.size(); ++i)
    if (!set_outside[i]) setenv(settings[i].name.c_str(), settings[i].value.c_str(), 1);
  for (const std::string& note : notes) Diagnose("%s %s", settings_path.c_str(), note.c_str());
}

}  // namespace morven::platform
