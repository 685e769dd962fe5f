#pragma once
// The places of the compiled program file (.mvc) that the loader reads and the tools
// write; the layout is drawn at the top of core/program/loader.cpp. One set of constants, so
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

// A stand-alone program made on Windows is the Windows runtime's executable with the
// program appended; the executable begins with "MZ", and the 32-bit little-endian
// field at byte 128 (in the DOS part, before the PE header) holds the position of the
// appended program's header, 0 when nothing is appended.
constexpr std::string_view kWindowsExecutableMark = "MZ";
constexpr size_t kWindowsPositionField = 128;

static_assert(kMagicOffset + kProgramMagic.size() <= kFormatMarkOffset);
static_assert(kKeyIndexOffset + 4 <= kLastKeyMaterial && kLastKeyMaterial < kProgramHeaderSize);

// Whether `data` holds the magic text at its place.
constexpr bool HasProgramMagic(std::string_view data) {
  return data.size() >= kMagicOffset + kProgramMagic.size() &&
         data.substr(kMagicOffset, kProgramMagic.size()) == kProgramMagic;
}

// The ways a file's lines may be scrambled, and the key the loader derives: blanks in
// bytes 20 and 21 mean no scrambling; a "5" in byte 11 selects the indexed scheme
// (index bytes 26..29 pick header bytes 19 + i, an index past byte 30 picks 0);
// otherwise bytes 20 and 21 or-ed. `header` holds at least the header's 32 bytes.
enum class KeyScheme { kNone, kXor, kIndexed };

struct ScrambleKey {
  KeyScheme scheme;
  uint8_t key;
};

constexpr ScrambleKey ScrambleKeyOf(std::string_view header) {
  auto byte = [&](size_t position) { return static_cast<uint8_t>(header[position]); };
  const uint8_t first = byte(kKeyBytesOffset), second = byte(kKeyBytesOffset + 1);
  if (first == ' ' && second == ' ') return {KeyScheme::kNone, 0};
  if (header[kFormatMarkOffset] != kIndexedSchemeMark) return {KeyScheme::kXor, static_cast<uint8_t>(first | second)};
  // B(n): the material that index byte In picks.
  auto b = [&](size_t n) -> uint8_t {
    size_t position = kKeyMaterialBase + byte(kKeyIndexOffset + n - 1);
    return position <= kLastKeyMaterial ? byte(position) : 0;
  };
  return {KeyScheme::kIndexed, static_cast<uint8_t>((b(2) | b(4)) & (b(1) | b(3)))};
}

}  // namespace morven
