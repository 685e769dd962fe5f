#pragma once
// The places of the compiled program file (.mvc) that the loader reads and the tools
// write; the layout is drawn at the top of core/loader.cpp. One set of constants, so
// that the runtime and `morven asm`/`dis`/`bind` cannot come to disagree.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morven {

constexpr size_t kProgramHeaderSize = 32;

constexpr size_t kProbeBlankOffset = 0;  // a blank, looked at only when probing an argument
constexpr size_t kMagicOffset = 1;
constexpr std::string_view kProgramMagic = "ZOX-MORVEN";
constexpr size_t kFormatMarkOffset = 11;
constexpr char kIndexedSchemeMark = '5';
constexpr size_t kKeyBytesOffset = 20;   // two bytes; two blanks: no scrambling
constexpr size_t kKeyIndexOffset = 26;   // I1, I2, I3, I4 of the indexed scheme
constexpr size_t kKeyMaterialBase = 19;  // index i picks header byte 19 + i ...
constexpr size_t kLastKeyMaterial = 30;  // ... and counts as 0 past this byte

constexpr size_t kMaxRecordLength = 254;  // a length byte of 255 is refused
constexpr int32_t kMaxLines = 32767;

static_assert(kMagicOffset + kProgramMagic.size() <= kFormatMarkOffset);
static_assert(kKeyIndexOffset + 4 <= kLastKeyMaterial && kLastKeyMaterial < kProgramHeaderSize);

// Whether `data` holds the magic text at its place.
constexpr bool HasProgramMagic(std::string_view data) {
  return data.size() >= kMagicOffset + kProgramMagic.size() &&
         data.substr(kMagicOffset, kProgramMagic.size()) == kProgramMagic;
}

}  // namespace morven
