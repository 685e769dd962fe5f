// Functions that read a control's state: a button's check, a scroll bar's position,
// the lines of an edit field, and the icons in a file.
#include <string>

#include "core/registration/builtin_functions.h"
#include "platform/posix/files/host_files.h"
#include "platform/user/control_messages.h"
#include "platform/user/message_queue.h"
#include "ui/control_arguments.h"

namespace morven {
namespace {

using namespace platform;

// An icon file (.ICO) starts with a directory: reserved word 0, type word 1 (2 would
// be a cursor), the number of images, then 16 bytes per image.
//   offset 0  uint16  reserved, 0
//   offset 2  uint16  type, 1
//   offset 4  uint16  number of images
//   offset 6  16 bytes per image
constexpr size_t kIconDirectorySize = 6;
constexpr size_t kIconEntrySize = 16;

uint16_t WordAt(const std::string& data, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(data[offset]) | static_cast<uint8_t>(data[offset + 1]) << 8);
}

bool IsIconFile(const std::string& host_path) {
  std::string head;
  if (ReadFilePrefix(host_path, kIconDirectorySize, head) != ReadStatus::Ok || head.size() < kIconDirectorySize)
    return false;
  uint16_t images = WordAt(head, 4);
  if (WordAt(head, 0) != 0 || WordAt(head, 2) != 1 || images == 0) return false;
  std::string directory;
  size_t size = kIconDirectorySize + images * kIconEntrySize;
  return ReadFilePrefix(host_path, size, directory) == ReadStatus::Ok && directory.size() == size;
}

}  // namespace

// 0x52: scroll bar; its position.
void ScrollPositionFunction() { IntegerResult(SendMessage(ReadHandle(')'), kSbmGetPos, 0, 0)); }

// 0x68: edit field, line (from 0); the line's text, at most 255 bytes; empty when
// the line is empty or does not exist.
void EditLineFunction() {
  uint32_t edit = ReadHandle(',');
  auto line = static_cast<uint32_t>(ReadLongForm(')'));
  std::string text;
  ControlTextResult(SendTextMessage(edit, kEmGetLine, line, text), text);
}

// 0x69: edit field; its number of lines.
void EditLineCountFunction() { IntegerResult(SendMessage(ReadHandle(')'), kEmGetLineCount, 0, 0)); }

// 0x7B: file name; the number of icons in it. An icon file is one icon, however many
// images of it (sizes, colour depths) it holds. The icon groups of Windows programs
// and libraries are not read on this system: such a file counts no icons.
void IconCountFunction() {
  const ShortString name = ReadTextForm(')', kKindString);
  IntegerResult(IsIconFile(HostPath(name.View())) ? 1 : 0);
}

// 0xF9: button; 0 unchecked, 1 checked, 2 indeterminate.
void CheckStateFunction() { IntegerResult(SendMessage(ReadHandle(')'), kBmGetCheck, 0, 0)); }

}  // namespace morven
