/*
 * Carries out the directory and drive commands and the functions programs call by name. Each one
 * reads its argument into StringValue through ReadArgument, turns the program's Windows-style path
 * into a host path, calls the platform layer, and returns the answer through StringResult or
 * IntegerResult. When a host call fails, its code goes into PendingIoError and the program keeps
 * running. The directory listing lives in shared state: FirstFileFunction fills g_listing from
 * MatchingEntries and rewinds the cursor, each NextFileFunction call hands out the next entry, and
 * EndListing empties the list.
 */
#include "data/files/file_system.h"

#include <cstdint>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "data/data_state.h"
#include "data/files/file_slots.h"
#include "platform/codepage.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"

namespace morven {
namespace {

// The code left in PendingIoError's sibling PendingListingError once the listing is exhausted; 0
// means an entry was returned.
constexpr int32_t kNoMoreFiles = 18;

// The one directory listing of the runtime.
std::vector<MatchingEntry> g_listing;
// Index of the next entry ListingResult hands out; FirstFileFunction resets it to 0 and EndListing
// clears both.
size_t g_listing_next = 0;

// A directory path argument: a trailing "\" goes, except on a drive root like "A:\".
std::string ReadDirectoryPath() {
  ReadArgument(' ', kKindRawString);
  std::string path = StringValue.Str();
  // "A:\" has size 3 and keeps its backslash, as does a lone "\"; "A:\DIR\" (7 bytes) becomes
  // "A:\DIR".
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// Used by WildcardMatch on both sides so that letter case never decides a match.
char Fold(char c) { return UpperChar(c); }

// Splits a program path into its directory part (with separator) and last component.
void SplitPattern(std::string_view pattern, std::string_view& directory, std::string_view& name) {
  size_t cut = pattern.find_last_of("\\/");
  // With no separator, a drive prefix still splits: "C:*.TXT" gives directory "C:" and name
  // "*.TXT", while "DIR\*.*" gives "DIR\" and "*.*".
  if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
  directory = cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1);
  name = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
}

// "A" is drive 1 ... the character "@" (0) is the current drive; false for none.
bool DriveOf(std::string_view argument, char& letter) {
  if (argument.empty()) return false;
  // '@' is 64 and gives 0 (current drive); 'a' folds to 'A' (65) and gives 1. Characters below '@'
  // give negative numbers, which the range check refuses.
  int number = static_cast<uint8_t>(UpperChar(argument[0])) - 64;
  if (number == 0) {
    letter = platform::CurrentDrive();
    return true;
  }
  if (number < 1 || number > 26) return false;
  letter = static_cast<char>('A' + number - 1);
  return true;
}

// Joins a relative program path to the current directory and removes "." and "..".
std::string Normalized(const std::string& host_path) {
  std::string absolute =
      !host_path.empty() && host_path[0] == '/' ? host_path : platform::CurrentDirectory() + "/" + host_path;
  std::vector<std::string> parts;
  size_t pos = 0;
  // The <= lets the piece after the last slash be handled too. For example, "/a/./b/../c" yields
  // parts a and c, giving "/a/c"; a ".." at the root is dropped.
  while (pos <= absolute.size()) {
    size_t slash = absolute.find('/', pos);
    if (slash == std::string::npos) slash = absolute.size();
    std::string part = absolute.substr(pos, slash - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = slash + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  // When every part cancels out, the root "/" is returned rather than an empty path.
  return result.empty() ? "/" : result;
}

// A path relative to the drive root: "\DIR" on the current drive.
std::string ResolvedHostPath(std::string_view program_path) {
  // A single leading separator means the root of the current drive: "\DIR" becomes that drive's
  // root plus "/DIR". A double separator is not treated this way and goes whole to HostPath.
  if (!program_path.empty() && (program_path[0] == '\\' || program_path[0] == '/') &&
      !(program_path.size() > 1 && (program_path[1] == '\\' || program_path[1] == '/'))) {
    return Normalized(platform::DriveRoot(platform::CurrentDrive()) + "/" + platform::HostPath(program_path.substr(1)));
  }
  return Normalized(platform::HostPath(program_path));
}

void DriveSpace(bool free_space) {
  ReadArgument(')', kKindAny);
  char letter;
  uint64_t total = 0, free = 0;
  // An unknown drive letter or a failed space query gives -1 instead of a size.
  if (!DriveOf(StringValue.View(), letter) || !platform::DiskSpace(platform::DriveRoot(letter), total, free)) {
    IntegerResult(-1, kTypeLong);
    return;
  }
  // 32-bit signed arithmetic: sizes of 2^31 bytes and more wrap around.
  IntegerResult(static_cast<int32_t>(static_cast<uint32_t>(free_space ? free : total)), kTypeLong);
}

void ListingResult() {
  // Past the end, every call gives code 18 and an empty string until FirstFileFunction starts a
  // new listing.
  if (g_listing_next >= g_listing.size()) {
    PendingListingError = kNoMoreFiles;
    StringResult("");
    return;
  }
  const MatchingEntry& e = g_listing[g_listing_next++];
  PendingListingError = 0;
  // Directories come back in brackets, e.g. "[SUB]", files as bare names.
  StringResult(e.is_directory ? "[" + e.name + "]" : e.name);
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Needed because the loop below would reject names without a dot: "*.*" against "README" finds
  // no "." to match.
  if (pattern == "*.*") return true;
  // Iterative match with backtracking to the last "*".
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    // "?" consumes exactly one character of the name.
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // Backtracking: the last "*" absorbs one more character and matching resumes just after it,
      // so "*.TXT" works through "A.B.TXT" until ".TXT" lines up.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<MatchingEntry> MatchingEntries(std::string_view pattern) {
  std::string_view directory, name;
  SplitPattern(pattern, directory, name);
  // A pattern without a directory part lists the current directory.
  std::string host_directory = directory.empty() ? std::string(".") : platform::HostPath(directory);
  std::vector<platform::DirectoryEntry> entries;
  std::vector<MatchingEntry> matches;
  // An unreadable directory yields no matches, which ListingResult reports as code 18.
  if (!platform::ReadDirectory(host_directory, entries)) return matches;
  for (const platform::DirectoryEntry& e : entries) {
    std::string ansi;
    // Host names arrive as UTF-8; converting them first lets pattern and name compare in the same
    // Windows-1252 encoding, and returned names are in that encoding too.
    platform::Utf8ToCp1252(e.name, ansi);
    if (WildcardMatch(name, ansi)) matches.push_back({ansi, e.is_directory});
  }
  return matches;
}

void EndListing() {
  g_listing.clear();
  g_listing_next = 0;
}

void ChangeDirectoryCommand() {
  std::string path = ReadDirectoryPath();
  LineHandled = true;
  int32_t code = platform::ChangeDirectory(platform::HostPath(path));
  // The failure only leaves its host code for the program to read; the line still counts as
  // handled.
  if (code != 0) PendingIoError = code;
}

void MakeDirectoryCommand() {
  std::string path = ReadDirectoryPath();
  LineHandled = true;
  int32_t code = platform::MakeDirectory(platform::HostPath(path));
  if (code != 0) PendingIoError = code;
}

void RemoveDirectoryCommand() {
  std::string path = ReadDirectoryPath();
  LineHandled = true;
  int32_t code = platform::RemoveDirectory(platform::HostPath(path));
  if (code != 0) PendingIoError = code;
}

void FullPathFunction() {
  ReadArgument(')', kKindAny);
  std::string_view path = StringValue.View();
  // An empty argument gives an empty result instead of resolving to the current directory.
  StringResult(path.empty() ? std::string() : platform::ProgramPath(ResolvedHostPath(path)));
}

// The host has no 8.3 names: the short form of an existing path is its full form.
void ShortPathFunction() {
  ReadArgument(')', kKindAny);
  std::string_view path = StringValue.View();
  platform::FileInfo info;
  std::string host = path.empty() ? std::string() : ResolvedHostPath(path);
  // A path that does not exist on the host gives an empty string.
  StringResult(!host.empty() && platform::GetFileInfo(host, info) ? platform::ProgramPath(host) : std::string());
}

void DriveSizeFunction() { DriveSpace(false); }

void DriveFreeFunction() { DriveSpace(true); }

void DriveDirectoryFunction() {
  ReadArgument(')', kKindAny);
  char letter;
  if (!DriveOf(StringValue.View(), letter)) {
    StringResult("");
    return;
  }
  std::string current = platform::ProgramPath(platform::CurrentDirectory());
  // If the current directory lies on the asked drive, it is returned, e.g. "C:\WORK"; otherwise
  // only that drive's root, e.g. "D:\".
  bool on_drive = current.size() >= 2 && UpperChar(current[0]) == letter && current[1] == ':';
  StringResult(on_drive ? current : std::string(1, letter) + ":\\");
}

void FirstFileFunction() {
  ReadArgument(')', kKindAny);
  // Replaces any earlier listing, so a later NextFileFunction continues this one.
  g_listing = MatchingEntries(StringValue.View());
  g_listing_next = 0;
  ListingResult();
}

void NextFileFunction() { ListingResult(); }

void FileSizeByNameFunction() {
  ReadArgument(')', kKindRawString);
  const ShortString name = StringValue;
  platform::File file;
  // Opened with the access of the current FileOpenMode; the file only serves to read its size.
  int32_t code = file.Open(platform::HostPath(name.View()), OpenModeAccess(), false, false, FileOpenMode);
  int64_t size = -1;
  if (code == 0) code = file.Size(size);
  if (code != 0) {
    PendingIoError = code;
    // Open and size failures both take this path: the code stays in PendingIoError, warning 209
    // names the file, and the result is -1.
    RunWarning(209, name.View());
    IntegerResult(-1, kTypeLong);
    return;
  }
  // Truncated to 32 bits like DriveSpace, so files of 2^31 bytes or more come out wrong.
  IntegerResult(static_cast<int32_t>(size), kTypeLong);
}

}  // namespace morven
