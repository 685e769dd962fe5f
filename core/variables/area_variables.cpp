/*
 * Keeps the program's area variables in a vector in declaration order and runs the area commands
 * on them. Lookups walk the vector from its newest end, so a later declaration of a name hides an
 * earlier one. Most commands take the name first, read their arguments through ReadArgument into
 * the value registers, and only then resolve the area, raising run errors by number. A block is
 * size + 1 bytes of low memory, its last byte a spare for a text's closing zero.
 */
#include "core/variables/area_variables.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/values/argument_reader.h"
#include "core/values/number_text.h"
#include "core/values/registers.h"
#include "core/values/text_lines.h"
#include "core/values/text_ops.h"
#include "platform/le_bytes.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/low_memory.h"

namespace morven {
namespace {

// DeclareAreaVariable refuses a declaration with message 239 once this many exist.
constexpr int32_t kMaxAreaVariables = 499;

std::vector<AreaVariable> g_areas;  // in order of declaration

ShortString UpperTrimmed(std::string_view text) {
  ShortString s(TrimBlanks(text));
  UpperText(s);
  return s;
}

// The area commands' name: the text before the first "," (a plain search), trimmed and
// upper case; RestOfLine becomes the trimmed rest.
ShortString TakeAreaName() {
  // A plain search: a "," inside quotes or brackets still ends the name. With no comma the whole
  // line is the name and RestOfLine becomes empty.
  size_t comma = RestOfLine.find(',');
  ShortString name = UpperTrimmed(RestOfLine.substr(0, comma));
  RestOfLine = comma == std::string_view::npos ? std::string_view() : TrimBlanks(RestOfLine.substr(comma + 1));
  return name;
}

AreaVariable& DeclaredArea(const ShortString& name) {
  if (name.Empty() || name.View().back() != '#') RunError(121, "");
  AreaVariable* area = FindAreaVariable(name.View());
  if (area == nullptr) RunError(215, name.View());
  return *area;
}

AreaVariable& AreaWithBlock(const ShortString& name) {
  AreaVariable& area = DeclaredArea(name);
  if (area.block == nullptr) RunError(243, "");
  return area;
}

void FreeBlock(AreaVariable& area) {
  // Frees the same size + 1 bytes DimensionAreaCommand allocated; the reset makes later uses
  // report 243 until the area is dimensioned again.
  platform::FreeLowMemory(area.block, static_cast<size_t>(area.size) + 1);
  area.block = nullptr;
  area.size = 0;
}

enum class StoreKind { Byte, Word, Long, TextWithZero, Text };

// The one handler behind the five store commands: name "," offset "=" value.
void StoreInArea(StoreKind kind) {
  const ShortString name = TakeAreaName();
  ReadArgument('=', kKindAny);
  // The offset is taken before the second ReadArgument overwrites the registers with the value.
  int32_t offset = LongValue;
  ReadArgument(' ', kKindAny);
  AreaVariable& area = AreaWithBlock(name);
  static constexpr int32_t kWidth[] = {1, 2, 4, 0, 0};
  int32_t width = kWidth[static_cast<int>(kind)];
  // A value that would reach past the spare byte is refused like an offset past the end.
  if (offset < 0 || offset > area.size || static_cast<int64_t>(offset) + width > static_cast<int64_t>(area.size) + 1)
    RunError(207, "");
  uint8_t* at = area.block + offset;
  switch (kind) {
    // A byte stores IntValue's low 8 bits; a word or a long stores LongValue's low bits,
    // little-endian.
    case StoreKind::Byte: at[0] = static_cast<uint8_t>(IntValue); break;
    case StoreKind::Word: platform::WriteLe16(at, static_cast<uint16_t>(LongValue)); break;
    case StoreKind::Long: platform::WriteLe32(at, static_cast<uint32_t>(LongValue)); break;
    case StoreKind::TextWithZero:
    case StoreKind::Text: {
      int32_t written = 0;
      const std::string_view text = StringValue.View();
      // Text stops before index size, so the spare byte is left for the zero; at offset size no
      // text is written and only the zero goes in.
      while (written < static_cast<int32_t>(text.size()) && offset + written < area.size) {
        at[written] = static_cast<uint8_t>(text[written]);
        ++written;
      }
      if (kind == StoreKind::TextWithZero) at[written] = 0;  // at most the spare byte
      break;
    }
  }
  LineHandled = true;
}

}  // namespace

void DeclareAreaVariable(std::string_view name) {
  if (static_cast<int32_t>(g_areas.size()) >= kMaxAreaVariables) RunError(239, "");
  AreaVariable area;
  area.name_length = static_cast<uint8_t>(name.size() < sizeof area.name ? name.size() : sizeof area.name);
  std::memcpy(area.name, name.data(), area.name_length);
  g_areas.push_back(area);
}

AreaVariable* FindAreaVariable(std::string_view name) {
  // Newest first, so the latest declaration of a name is the one found.
  for (auto it = g_areas.rbegin(); it != g_areas.rend(); ++it)
    if (std::string_view(it->name, it->name_length) == name) return &*it;
  return nullptr;
}

AreaVariable& AreaArgument() { return DeclaredArea(TakeAreaName()); }

int32_t AreaAddress(const AreaVariable& area) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(area.block)); }

AreaVariable* AreaContaining(int32_t address) {
  for (auto it = g_areas.rbegin(); it != g_areas.rend(); ++it) {
    if (it->block == nullptr) continue;
    // The difference is taken in 64 bits so it cannot overflow; offsets 0 to size count, the spare
    // byte included.
    int64_t offset = static_cast<int64_t>(address) - AreaAddress(*it);
    if (offset >= 0 && offset <= it->size) return &*it;
  }
  return nullptr;
}

bool ReadAreaVariable(std::string_view name) {
  const ShortString copy(name);
  AreaVariable* area = FindAreaVariable(copy.View());
  if (area == nullptr) return false;
  LoadInteger(AreaAddress(*area), kTypeLong);
  if (area->block == nullptr) RunError(243, "");
  return true;
}

void DimensionAreaCommand() {
  const ShortString name = TakeAreaName();
  ReadArgument(' ', kKindAny);
  int32_t size = LongValue;
  AreaVariable& area = DeclaredArea(name);
  // Message 241: the area already has a block and must be released first.
  if (area.block != nullptr) RunError(241, "");
  // The bound keeps size + 1 within int32; a negative size or INT32_MAX gets no block and message
  // 240, with size left at 0. Size 0 gives just the spare byte.
  void* block = size >= 0 && size < INT32_MAX ? platform::AllocateLowMemory(static_cast<size_t>(size) + 1) : nullptr;
  if (block == nullptr) {
    area.size = 0;
    RunError(240, "");
  }
  area.block = static_cast<uint8_t*>(block);
  area.size = size;
  LineHandled = true;
}

void ReleaseAreaCommand() {
  AreaVariable& area = DeclaredArea(UpperTrimmed(RestOfLine));
  FreeBlock(area);
  LineHandled = true;
}

void StoreAreaByteCommand() { StoreInArea(StoreKind::Byte); }
void StoreAreaWordCommand() { StoreInArea(StoreKind::Word); }
void StoreAreaLongCommand() { StoreInArea(StoreKind::Long); }
void StoreAreaTextZeroCommand() { StoreInArea(StoreKind::TextWithZero); }
void StoreAreaTextCommand() { StoreInArea(StoreKind::Text); }

void LoadAreaTextFileCommand() {
  const ShortString name = TakeAreaName();
  ReadArgument(' ', kKindRawString);
  const ShortString file_name = StringValue;
  AreaVariable& area = DeclaredArea(name);
  std::string data;
  // The file is read before the block is checked, so a missing file reports 300 even for an area
  // without a block.
  if (platform::ReadFileFrom(platform::HostPath(file_name.View()), 0, data) != platform::ReadStatus::Ok)
    RunError(300, file_name.View());
  if (area.block == nullptr) RunError(243, "");
  // Three bytes stay free for each line's CR, LF and zero. With size 10 the limit is 7: a 4-byte
  // line fills 0 to 5 and puts its zero at 6, an empty line then fills 6 and 7 and puts its zero
  // at 8, and the next line gives warning 244.
  int32_t limit = area.size - 3;
  int32_t length = 0;
  // The leading zero leaves an empty text when the file has no lines.
  area.block[0] = 0;
  TextLineReader lines(data);
  ShortString line;
  while (lines.Next(line)) {
    if (length + line.length >= limit) {
      // Only a warning: the lines already copied stay, still ending with their zero.
      RunWarning(244, "");
      break;
    }
    std::memcpy(area.block + length, line.bytes, line.length);
    length += line.length;
    area.block[length++] = '\r';
    area.block[length++] = '\n';
    area.block[length] = 0;
  }
  LineHandled = true;
}

}  // namespace morven
