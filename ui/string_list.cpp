/*
 * Keeps the process-wide string list in g_items, with capacity and index checks in Add and Set,
 * and the commands that fill it. The commands read their arguments and mark the line handled; most
 * refusals raise run error 232 (Add) or 233 (Set). The file listing adds one directory's matches,
 * or, after a leading '*', walks the subdirectories with AddFilesBelow, which changes the current
 * directory as it descends.
 */
#include "ui/string_list.h"

#include <string>
#include <vector>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "data/files/file_system.h"
#include "platform/codepage.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

std::vector<ShortString> g_items;

// Counts subdirectories per directory level, including ones that cannot be entered; the 512th and
// later are not searched.
constexpr size_t kMaxSubdirectories = 511;

// The recursive form of the file listing: every matching file of the current
// directory and its subdirectories, as full paths. A full list stops it silently.
void AddFilesBelow(std::string_view pattern) {
  for (const MatchingEntry& e : MatchingEntries(pattern)) {
    if (e.is_directory) continue;
    std::string full = platform::ProgramPath(platform::CurrentDirectory());
    // The separator is added only when the path lacks a trailing backslash, so it is never
    // doubled.
    if (full.empty() || full.back() != '\\') full += '\\';
    if (!string_list::Add(full + e.name)) return;
  }
  size_t searched = 0;
  for (const MatchingEntry& e : MatchingEntries("*.*")) {
    if (!e.is_directory || e.name == "." || e.name == "..") continue;
    if (++searched > kMaxSubdirectories) break;
    // A subdirectory that cannot be entered is skipped, so no ChangeDirectory("..") is owed for
    // it.
    if (platform::ChangeDirectory(platform::HostPath(e.name)) != 0) continue;
    AddFilesBelow(pattern);
    platform::ChangeDirectory("..");
  }
}

}  // namespace

namespace string_list {

void Clear() { g_items.clear(); }

bool Add(std::string_view text) {
  if (static_cast<int32_t>(g_items.size()) >= kStringListCapacity) return false;
  g_items.emplace_back(text);
  return true;
}

bool Set(int32_t index, std::string_view text) {
  // On an empty list Last() is -1, so every index is refused.
  if (index < 0 || index > Last()) return false;
  g_items[static_cast<size_t>(index)].Assign(text);
  return true;
}

const ShortString* Get(int32_t index) {
  if (index < 0 || index > Last()) return nullptr;
  return &g_items[static_cast<size_t>(index)];
}

int32_t Count() { return static_cast<int32_t>(g_items.size()); }

}  // namespace string_list

void ListClearCommand() {
  string_list::Clear();
  LineHandled = true;
}

void ListAddCommand() {
  ReadArgument(' ', kKindAny);
  LineHandled = true;
  if (!string_list::Add(StringValue.View())) RunError(232, "");
}

// 0xFD: text. The titles of the top-level windows, in z-order, that begin with the
// text (letter case ignored); windows without a title are left out.
void ListWindowsCommand() {
  ReadArgument(' ', kKindAny);
  LineHandled = true;
  // The prefix is copied first and start views that copy, so the view stays valid over the loop.
  const ShortString prefix = StringValue;
  std::string_view start = prefix.View();
  for (uint32_t w = platform::GetWindow(platform::DesktopWindow(), platform::kGwChild); w != 0;
       w = platform::GetWindow(w, platform::kGwHwndNext)) {
    std::string title = platform::WindowText(w).substr(0, kShortStringMax);
    // An empty prefix matches every titled window; titles are cut to kShortStringMax bytes before
    // comparing.
    if (title.empty() || title.size() < start.size()) continue;
    bool match = true;
    for (size_t i = 0; i < start.size() && match; ++i)
      match = platform::Cp1252Upper(title[i]) == platform::Cp1252Upper(start[i]);
    if (match && !string_list::Add(title)) RunError(232, "");
  }
}

void ListSetCommand() {
  ReadArgument('=', kKindAny);
  int32_t index = IntValue;
  ReadArgument(' ', kKindAny);
  LineHandled = true;
  if (!string_list::Set(index, StringValue.View())) RunError(233, "");
}

void ListFilesCommand() {
  LineHandled = true;
  // A leading '*' selects the recursive listing and is removed before the pattern is read.
  bool recursive = !RestOfLine.empty() && RestOfLine.front() == '*';
  if (recursive) RestOfLine.remove_prefix(1);
  ReadArgument(' ', kKindAny);
  const ShortString pattern = StringValue;
  // The recursive walk stops silently on a full list, with no run error 232, then returns to the
  // starting directory.
  if (recursive) {
    std::string start = platform::CurrentDirectory();
    AddFilesBelow(pattern.View());
    platform::ChangeDirectory(start);
    return;
  }
  for (const MatchingEntry& e : MatchingEntries(pattern.View())) {
    // Directories are listed in brackets, e.g. "[docs]"; files by bare name.
    std::string item = e.is_directory ? "[" + e.name + "]" : e.name;
    if (!string_list::Add(item)) RunError(232, "");
  }
}

}  // namespace morven
