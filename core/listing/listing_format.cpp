/*
 * Shared helpers of the listing format: scheme names, reading a program file into its header and
 * unscrambled lines and writing it back, character classes, escapes, and ArgumentScanner.
 * ParseProgramFile and SerializeProgram use the same key from DeriveKey and XOR each line byte
 * with it, so a parse followed by a serialize gives the same bytes. ArgumentScanner is fed each
 * argument byte in order, and callers query its quote and slot state before feeding the next byte.
 */
#include "core/listing/listing_format.h"

#include <cstring>

#include "core/registration/tokens.h"
#include "core/values/text_ops.h"

namespace morven::listing {

const char* SchemeName(KeyScheme scheme) {
  switch (scheme) {
    case KeyScheme::kNone: return "none";
    case KeyScheme::kXor: return "xor";
    case KeyScheme::kIndexed: return "indexed";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

bool HasMagic(const Header& header) {
  return HasProgramMagic(std::string_view(reinterpret_cast<const char*>(header.data()), header.size()));
}

KeyInfo DeriveKey(const Header& p) {
  return ScrambleKeyOf(std::string_view(reinterpret_cast<const char*>(p.data()), p.size()));
}

Header CanonicalHeader(KeyScheme scheme, uint8_t key) {
  Header h;
  // Every byte not set below stays a blank (0x20).
  h.fill(0x20);
  std::memcpy(h.data() + kMagicOffset, kProgramMagic.data(), kProgramMagic.size());
  switch (scheme) {
    case KeyScheme::kNone: break;
    case KeyScheme::kXor:
      h[kKeyBytesOffset] = key;
      h[kKeyBytesOffset + 1] = 0x00;
      break;
    case KeyScheme::kIndexed:
      // I1 = I2 = 1 select byte 20, I3 = I4 = 12 select nothing: key = byte 20.
      h[kFormatMarkOffset] = kIndexedSchemeMark;
      h[kKeyBytesOffset] = key;
      h[kKeyBytesOffset + 1] = 0x00;
      h[kKeyIndexOffset] = 1;
      h[kKeyIndexOffset + 1] = 1;
      h[kKeyIndexOffset + 2] = 12;
      h[kKeyIndexOffset + 3] = 12;
      break;
  }
  return h;
}

std::optional<Program> ParseProgramFile(std::string_view file, std::string* error) {
  // Anything shorter than the header is rejected before any byte is copied.
  if (file.size() < kProgramHeaderSize) {
    *error = "file is shorter than the 32-byte header";
    return std::nullopt;
  }
  Program program;
  std::memcpy(program.header.data(), file.data(), kProgramHeaderSize);
  if (!HasMagic(program.header)) {
    *error = "header bytes 1..10 are not \"ZOX-MORVEN\"";
    return std::nullopt;
  }
  // One key, derived once from the header, unscrambles every line.
  uint8_t key = DeriveKey(program.header).key;
  size_t pos = kProgramHeaderSize;
  while (pos < file.size()) {
    size_t number = program.lines.size() + 1;
    size_t length = static_cast<uint8_t>(file[pos]);
    // Compares against the bytes left after the length byte. With 5 bytes left, a length of 6
    // fails. Since pos < size, the subtraction cannot wrap.
    if (file.size() - pos - 1 < length) {
      *error = "file ends inside line " + std::to_string(number);
      return std::nullopt;
    }
    // The truncation check comes first, so a short file ending in a 255 record reports truncation.
    if (length > kMaxRecordLength) {
      *error = "line " + std::to_string(number) + " has length 255 (at most 254 allowed)";
      return std::nullopt;
    }
    std::string line(file.substr(pos + 1, length));
    // XOR with the key; a key of 0 leaves the bytes as they are.
    for (char& c : line) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
    program.lines.push_back(std::move(line));
    pos += 1 + length;
  }
  return program;
}

std::string SerializeProgram(const Program& program) {
  uint8_t key = DeriveKey(program.header).key;
  std::string out(reinterpret_cast<const char*>(program.header.data()), kProgramHeaderSize);
  for (const std::string& line : program.lines) {
    // One length byte, then the scrambled bytes, in the layout ParseProgramFile reads.
    out += static_cast<char>(line.size());
    for (char c : line) out += static_cast<char>(static_cast<uint8_t>(c) ^ key);
  }
  return out;
}

bool AlwaysEscaped(uint8_t b) {
  return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0xA0 ||
         b == 0xAD;
}

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9') || c == '_'; }

bool IsIdentifier(std::string_view text) {
  if (text.empty() || !IsIdentifierStart(text[0])) return false;
  for (char c : text) {
    if (!IsIdentifierChar(c)) return false;
  }
  return true;
}

bool IsPrefixToken(uint8_t token) { return token == kTokIf || token == kTokIfNot; }

bool IsSystemVariableType(uint8_t b) { return b == '$' || b == '%' || b == '&' || b == '!'; }

// For a prefix token, the condition scan starts with the first argument byte.
ArgumentScanner::ArgumentScanner(uint8_t token) {
  if (IsPrefixToken(token)) StartCondition();
}

void ArgumentScanner::StartCondition() {
  scanning_ = true;
  condition_.clear();
}

bool ArgumentScanner::IsInnerToken(uint8_t byte) const {
  // After one ':', a second ':' is skipped once; after two, any byte is the inner token.
  return slot_ == Slot::kAfterColons || (slot_ == Slot::kAfterColon && byte != ':');
}

void ArgumentScanner::Feed(uint8_t byte, bool opaque) {
  // Opaque bytes never toggle quotes, even when their value is '"'.
  if (byte == '"' && !opaque) in_quotes_ = !in_quotes_;
  previous_ = byte;

  // While a slot is pending, this byte is either the second ':' or the inner token; an inner
  // prefix token restarts the scan for its own condition.
  if (slot_ != Slot::kNone) {
    if (slot_ == Slot::kAfterColon && byte == ':') {
      slot_ = Slot::kAfterColons;
      return;
    }
    slot_ = Slot::kNone;
    if (IsPrefixToken(byte)) StartCondition();
    return;
  }
  if (!scanning_) return;
  // The condition ends at the first top-level ':' of the text since the prefix token,
  // as the argument reader finds it. Once found, that position cannot change as bytes
  // are appended, so it is found exactly when its ':' is fed.
  condition_ += static_cast<char>(byte);
  if (byte == ':' && FindTopLevel(':', condition_) == condition_.size()) {
    scanning_ = false;
    // The next byte is the inner token, or a second ':' to skip.
    slot_ = Slot::kAfterColon;
  }
}

std::string HexByte(uint8_t byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // For example 0xAB gives "0xAB".
  return {'0', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

std::string EscapeByte(uint8_t byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace morven::listing
