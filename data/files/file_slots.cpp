/*
 * Keeps the numbered file slots, each holding a name, a text channel and a binary channel, and
 * runs the commands that name, open, read, write, rename, erase and close them. Slot n is
 * g_slots[n]. ReadHandle and ReadLastHandle accept only 1..kFileSlots. Text reads go through
 * Peek's read-ahead buffer; writes go straight to the file. I/O failures are mostly recorded in
 * PendingIoError through Fail, while malformed arguments raise RunError. At shutdown, every slot's
 * files and the orphaned files are closed.
 */
#include "data/files/file_slots.h"

#include <vector>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/variables/area_variables.h"
#include "data/data_state.h"
#include "data/files/text_channels.h"
#include "platform/posix/files/host_files.h"

namespace morven {
namespace {

// Ctrl-Z marks the end of text for reads, the end-of-file test and Append.
constexpr char kCtrlZ = 0x1A;
constexpr size_t kReadAhead = 4096;

// One extra entry, so slot numbers 1..kFileSlots index the array directly.
FileSlot g_slots[kFileSlots + 1];
// Files left open when a slot got a new name: unreachable, closed at the end of the run.
std::vector<platform::File> g_orphaned_files;

// A zero code leaves any earlier pending code in place, so a later success does not hide an
// earlier failure.
void Fail(int32_t code) {
  if (code != 0) PendingIoError = code;
}

std::string HostName(const std::string& name) { return platform::HostPath(name); }

// The text channel's state check for an operation; sets the code when it fails.
bool Requires(TextChannel& channel, TextChannel::State state) {
  if (channel.state == state) return true;
  Fail(state == TextChannel::State::Reading ? kIoNotOpenForReading : kIoNotOpenForWriting);
  return false;
}

// The channel is closed and cleared first, so a failed open leaves it Closed with an empty buffer.
void OpenText(FileSlot& slot, TextChannel::State state, platform::Access access, bool create) {
  TextChannel& channel = slot.text;
  if (channel.file.IsOpen()) channel.file.Close();
  channel.state = TextChannel::State::Closed;
  channel.buffer.clear();
  channel.position = 0;
  // create is passed as both create and truncate: Rewrite makes or empties the file, while Reset
  // and Append need it to exist.
  int32_t code = channel.file.Open(HostName(channel.name), access, create, create);
  if (code != 0) {
    Fail(code);
    return;
  }
  channel.state = state;
}

// Every write has already gone to the host, so this loses nothing that would be kept
// otherwise; it lets the files and their locks go in the shutdown's order rather than
// whenever the process happens to end.
void CloseAllFiles() {
  for (FileSlot& slot : g_slots) {
    slot.text.file.Close();
    slot.text.state = TextChannel::State::Closed;
    slot.binary.file.Close();
  }
  g_orphaned_files.clear();
}

// Hands CloseAllFiles to the shutdown sequence for its CloseFiles phase, under the name "files".
const ShutdownStep kFilesAtEnd{ShutdownPhase::CloseFiles, "files", CloseAllFiles};

}  // namespace

// Peek does not advance position; when the buffer is used up, the consumed bytes are discarded and
// up to 4096 more are read. At the end of the file, or on a read error, it returns -1.
int TextChannel::Peek() {
  if (position < buffer.size()) return static_cast<uint8_t>(buffer[position]);
  buffer.erase(0, position);
  position = 0;
  char chunk[kReadAhead];
  size_t got = 0;
  Fail(file.Read(chunk, sizeof chunk, got));
  buffer.append(chunk, got);
  return buffer.empty() ? -1 : static_cast<uint8_t>(buffer[0]);
}

FileSlot& Slot(int n) { return g_slots[n]; }

// The '#' is required unless hash_optional is set; without it, error 104 is raised. Numbers
// outside 1..kFileSlots raise 210.
int ReadHandle(bool hash_optional) {
  if (!RestOfLine.empty() && RestOfLine.front() == '#') {
    RestOfLine = TrimBlanks(RestOfLine.substr(1));
  } else if (!hash_optional) {
    RunError(104, "");
  }
  ReadArgument(',', kKindAny);
  if (IntValue < 1 || IntValue > kFileSlots) RunError(210, "");
  return IntValue;
}

platform::Access OpenModeAccess() {
  // Only the low two bits count: 0 is read, 1 is write, and 2 or 3 is read-write.
  switch (FileOpenMode & 3) {
    case 0: return platform::Access::Read;
    case 1: return platform::Access::Write;
    default: return platform::Access::ReadWrite;
  }
}

void WriteToTextChannel(int n, std::string_view text) {
  TextChannel& channel = Slot(n).text;
  if (!Requires(channel, TextChannel::State::Writing)) return;
  size_t put = 0;
  int32_t code = channel.file.Write(text.data(), text.size(), put);
  Fail(code != 0 ? code : put < text.size() ? kIoShortWrite : 0);
}

// A line ends at CR, and a CR LF pair is consumed together; a lone LF stays in the line. A Ctrl-Z
// stops the read without being consumed, so later reads return empty lines.
void ReadFromTextChannel(int n, ShortString& line) {
  line.Clear();
  TextChannel& channel = Slot(n).text;
  if (!Requires(channel, TextChannel::State::Reading)) return;
  for (int c = channel.Peek(); c >= 0 && c != kCtrlZ; c = channel.Peek()) {
    channel.Take();
    if (c == '\r') {
      if (channel.Peek() == '\n') channel.Take();
      return;
    }
    line.Append(static_cast<char>(c));  // bytes beyond the 255th are dropped
  }
}

// True when the text channel stands at the end of its file (a Ctrl-Z or nothing).
bool TextChannelAtEnd(int n) {
  TextChannel& channel = Slot(n).text;
  // A channel not open for reading counts as at its end, and the state code is recorded.
  if (!Requires(channel, TextChannel::State::Reading)) return true;
  int c = channel.Peek();
  return c < 0 || c == kCtrlZ;
}

void AssignCommand() {
  int n = ReadHandle(false);
  std::string name = ReadStringForm(' ', kKindRawString);
  FileSlot& slot = Slot(n);
  // The channels become closed objects; files still open on them stay open.
  for (platform::File* file : {&slot.text.file, &slot.binary.file})
    if (file->IsOpen()) g_orphaned_files.push_back(std::move(*file));
  slot.name.Assign(name);
  // The text channel is reset completely; the binary channel only takes the new name.
  slot.text = TextChannel{};
  slot.text.name = name;
  slot.binary.name = name;
  LineHandled = true;
}

void ResetCommand() {
  FileSlot& slot = Slot(ReadHandle(false));
  OpenText(slot, TextChannel::State::Reading, platform::Access::Read, false);
  LineHandled = true;
}

void RewriteCommand() {
  FileSlot& slot = Slot(ReadHandle(false));
  OpenText(slot, TextChannel::State::Writing, platform::Access::Write, true);
  LineHandled = true;
}

void AppendCommand() {
  FileSlot& slot = Slot(ReadHandle(false));
  LineHandled = true;
  // LineHandled is set before opening, so the line counts as handled even when the open fails and
  // the function returns early.
  OpenText(slot, TextChannel::State::Writing, platform::Access::ReadWrite, false);
  TextChannel& channel = slot.text;
  if (channel.state != TextChannel::State::Writing) return;
  // A Ctrl-Z among the last 128 bytes ends the old text: new text replaces it.
  int64_t size = 0;
  Fail(channel.file.Size(size));
  // Example: a 300-byte file reads bytes 172..299; a Ctrl-Z at tail index 10 cuts the file to 182
  // bytes. Only the first Ctrl-Z in the tail counts.
  int64_t tail_start = size > 128 ? size - 128 : 0;
  char tail[128];
  size_t got = 0;
  Fail(channel.file.Seek(tail_start));
  Fail(channel.file.Read(tail, static_cast<size_t>(size - tail_start), got));
  for (size_t i = 0; i < got; ++i) {
    if (tail[i] == kCtrlZ) {
      size = tail_start + static_cast<int64_t>(i);
      Fail(channel.file.Truncate(size));
      break;
    }
  }
  // Positions at the end, or at the cut, so new text is added there.
  Fail(channel.file.Seek(size));
}

void CloseTextCommand() {
  TextChannel& channel = Slot(ReadHandle(false)).text;
  LineHandled = true;
  if (!channel.file.IsOpen()) {
    Fail(kIoChannelNotOpen);
    return;
  }
  Fail(channel.file.Close());
  channel.state = TextChannel::State::Closed;
  channel.buffer.clear();
  channel.position = 0;
}

void OpenBinaryCommand() {
  BinaryChannel& channel = Slot(ReadHandle(false)).binary;
  LineHandled = true;
  // Cleared first, so only the second attempt can leave a code.
  PendingIoError = 0;
  std::string path = HostName(channel.name);
  if (channel.file.Open(path, OpenModeAccess(), false, false, FileOpenMode) == 0) return;
  // If opening an existing file with the current mode fails, the file is created or emptied for
  // read-write.
  Fail(channel.file.Open(path, platform::Access::ReadWrite, true, true, FileOpenMode));
}

void CloseBinaryCommand() {
  BinaryChannel& channel = Slot(ReadHandle(false)).binary;
  LineHandled = true;
  Fail(channel.file.IsOpen() ? channel.file.Close() : kIoChannelNotOpen);
}

void SeekBinaryCommand() {
  BinaryChannel& channel = Slot(ReadHandle(false)).binary;
  ReadArgument(' ', kKindAny);
  LineHandled = true;
  Fail(channel.file.IsOpen() ? channel.file.Seek(LongValue) : kIoChannelNotOpen);
}

void WriteByteCommand() {
  BinaryChannel& channel = Slot(ReadHandle(false)).binary;
  ReadArgument(' ', kKindAny);
  LineHandled = true;
  if (!channel.file.IsOpen()) {
    Fail(kIoChannelNotOpen);
    return;
  }
  // Only the low 8 bits of the value are written.
  auto byte = static_cast<uint8_t>(IntValue);
  size_t put = 0;
  int32_t code = channel.file.Write(&byte, 1, put);
  Fail(code != 0 ? code : put < 1 ? kIoShortWrite : 0);
}

void WriteAreaBlockCommand() {
  BinaryChannel& channel = Slot(ReadHandle(true)).binary;
  size_t comma = RestOfLine.find(',');
  ShortString name(TrimBlanks(RestOfLine.substr(0, comma)));
  UpperText(name);
  RestOfLine = comma == std::string_view::npos ? std::string_view() : RestOfLine.substr(comma + 1);
  // The area name is the text before the first comma, upper-cased, and it must end in '#';
  // otherwise error 121 is raised.
  if (name.Empty() || name.View().back() != '#') RunError(121, "");
  ReadArgument(',', kKindAny);
  int64_t offset = LongValue;
  ReadArgument(' ', kKindAny);
  int64_t count = LongValue;
  LineHandled = true;
  AreaVariable* area = FindAreaVariable(name.View());
  if (area == nullptr) RunError(215, name.View());
  if (offset < 0 || count < 0 || offset + count > area->size) RunError(207, "");
  // A zero count returns before the channel check, so an empty write to a closed channel records
  // no code.
  if (count == 0) return;
  if (!channel.file.IsOpen()) {
    Fail(kIoChannelNotOpen);
    return;
  }
  size_t put = 0;
  int32_t code = channel.file.Write(area->block + offset, static_cast<size_t>(count), put);
  Fail(code != 0 ? code : put < static_cast<size_t>(count) ? kIoShortWrite : 0);
}

void RenameCommand() {
  FileSlot& slot = Slot(ReadHandle(false));
  std::string new_name = ReadStringForm(' ', kKindRawString);
  LineHandled = true;
  if (slot.text.file.IsOpen()) {
    Fail(kIoRenameOpenChannel);
  } else {
    int32_t code = platform::RenameFile(HostName(slot.text.name), HostName(new_name));
    Fail(code);
    if (code == 0) slot.text.name = new_name;
  }
  // slot.name takes the new name in every case; the text channel's name changes only after a
  // successful rename, and the binary channel's name not at all.
  slot.name.Assign(new_name);
}

void EraseCommand() {
  FileSlot& slot = Slot(ReadHandle(false));
  LineHandled = true;
  // Erase deletes the file under the text channel's name, while attributes are set on slot.name.
  Fail(platform::DeleteFile(HostName(slot.text.name)));
}

void SetAttributesCommand() {
  FileSlot& slot = Slot(ReadHandle(false));
  ReadArgument(' ', kKindAny);
  LineHandled = true;
  Fail(platform::SetFileAttributes(HostName(slot.name.Str()), static_cast<uint16_t>(IntValue)));
}

void SetFileOpenModeCommand() {
  ReadArgument(' ', kKindAny);
  // Only the low 8 bits are kept; OpenModeAccess reads the low two of them, and the rest go to the
  // opens as their sharing argument.
  FileOpenMode = static_cast<uint8_t>(IntValue);
  LineHandled = true;
}

void CopyFileCommand() {
  LineHandled = true;
  PendingIoError = 0;
  std::string source = ReadStringForm('>', kKindRawString);
  std::string destination = ReadStringForm(' ', kKindRawString);
  platform::File in, out;
  // Open and I/O failures raise run errors 300 to 303; the destination is created or emptied.
  if (in.Open(HostName(source), OpenModeAccess(), false, false, FileOpenMode) != 0) RunError(300, source);
  if (out.Open(HostName(destination), platform::Access::ReadWrite, true, true, FileOpenMode) != 0)
    RunError(301, destination);
  std::vector<char> buffer(32768);
  for (;;) {
    size_t got = 0, put = 0;
    if (in.Read(buffer.data(), buffer.size(), got) != 0) RunError(302, source);
    if (got == 0) break;
    if (out.Write(buffer.data(), got, put) != 0) RunError(303, destination);
    // A short write ends the copy without an error.
    if (put < got) break;
  }
}

}  // namespace morven
