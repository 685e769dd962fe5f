// Functions that read through a file slot: the binary channel's bytes, position and
// size, the attributes and date of the slot's file, and the text end-of-file test.
#include <cstdio>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/variables/area_variables.h"
#include "data/data_state.h"
#include "data/files/file_slots.h"
#include "data/files/file_system.h"
#include "platform/posix/files/host_files.h"

namespace morven {

bool TextChannelAtEnd(int n);

namespace {

// A file number as the last argument: "#" (with the blanks after it) is optional.
int ReadLastHandle() {
  if (!RestOfLine.empty() && RestOfLine.front() == '#') RestOfLine = TrimBlanks(RestOfLine.substr(1));
  ReadArgument(')', kKindAny);
  if (IntValue < 1 || IntValue > kFileSlots) RunError(210, "");
  return IntValue;
}

// A number the binary channel's file reports (its position or its size); 0 and the
// code when it cannot.
void BinaryChannelNumber(int32_t (platform::File::*query)(int64_t&) const) {
  platform::File& file = Slot(ReadLastHandle()).binary.file;
  int64_t value = 0;
  int32_t code = file.IsOpen() ? (file.*query)(value) : kIoChannelNotOpen;
  if (code != 0) PendingIoError = code;
  IntegerResult(code == 0 ? static_cast<int32_t>(value) : 0, kTypeInteger);
}

}  // namespace

// 0x43: file number, area name, offset, count; the number of bytes read.
void ReadBlockFunction() {
  if (!RestOfLine.empty() && RestOfLine.front() == '#') RestOfLine = TrimBlanks(RestOfLine.substr(1));
  ReadArgument(',', kKindAny);
  if (IntValue < 1 || IntValue > kFileSlots) RunError(210, "");
  platform::File& file = Slot(IntValue).binary.file;
  AreaVariable& area = AreaArgument();
  ReadArgument(',', kKindAny);
  int64_t offset = LongValue;
  ReadArgument(')', kKindAny);
  int64_t count = LongValue;
  if (offset < 0 || count < 0 || offset + count > area.size) RunError(207, "");
  size_t got = 0;
  int32_t code = file.IsOpen() ? file.Read(area.block + offset, static_cast<size_t>(count), got) : kIoChannelNotOpen;
  if (code != 0) PendingIoError = code;
  IntegerResult(static_cast<int32_t>(got), kTypeInteger);
}

void FileAttributesFunction() {
  FileSlot& slot = Slot(ReadLastHandle());
  platform::FileInfo info;
  bool found = platform::GetFileInfo(platform::HostPath(slot.name.View()), info);
  IntegerResult(found ? info.attributes : 65535, kTypeInteger);
}

// 0x57: yyyymmdd right-aligned in 8; without a file the text the argument left.
void FileDateFunction() {
  FileSlot& slot = Slot(ReadLastHandle());
  EndListing();  // the date is found with the listing's search
  platform::FileInfo info;
  if (platform::GetFileInfo(platform::HostPath(slot.name.View()), info)) {
    StringValue = FormatInteger(info.year * 10000 + info.month * 100 + info.day, 8);
  }
  ValueType = kTypeString;
}

void ReadByteFunction() {
  platform::File& file = Slot(ReadLastHandle()).binary.file;
  uint8_t byte = 0;
  size_t got = 0;
  int32_t code = file.IsOpen() ? file.Read(&byte, 1, got) : kIoChannelNotOpen;
  if (code != 0) PendingIoError = code;
  else if (got < 1) PendingIoError = kIoShortRead;  // at the end: 0 and the code
  IntegerResult(got == 1 ? byte : 0, kTypeInteger);
}

void BinaryPositionFunction() { BinaryChannelNumber(&platform::File::Position); }

void BinarySizeFunction() { BinaryChannelNumber(&platform::File::Size); }

void EndOfFileFunction() {
  int n = ReadLastHandle();
  IntegerResult(TextChannelAtEnd(n) ? 1 : 0, kTypeInteger);
}

}  // namespace morven
