#include "platform/gdi/pictures/bmp_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/le_bytes.h"

namespace morven::platform {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// The later headers of Windows 95 and 98 (BITMAPV4HEADER, BITMAPV5HEADER), which
// today's tools write: their first 40 bytes are the 40-byte header, their bit masks
// lie inside them, and what they add (colour space, gamma, profile) is not used. The
// 12-byte header of OS/2 stays refused.
constexpr size_t kV4HeaderSize = 108;
constexpr size_t kV5HeaderSize = 124;
constexpr size_t kMasksInHeaderSize = 52;  // a header this long holds the three masks at byte 40
constexpr size_t kBitfieldMasksSize = 12;
// Between the palette and the pixels of a written file.
constexpr size_t kFillerSize = 4;

void Write16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Write32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Write16(b, at, v);
  Write16(b, at + 2, v >> 16);
}

// The header, checked.
struct DibHeader {
  size_t size = kInfoHeaderSize;  // 40, 108 or 124 bytes
  int32_t width = 0;
  int32_t rows = 0;
  bool top_down = false;
  int bits = 0;
  uint32_t compression = kBiRgb;
  uint32_t colors_used = 0;
};

bool SupportedBits(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Which compressions go with which bit counts. Run-length pictures are always stored
// bottom-up, and ICO images are never run-length encoded (their mask follows the rows).
bool SupportedCompression(const DibHeader& h, bool icon_rows) {
  switch (h.compression) {
    case kBiRgb: return true;
    case kBiRle8: return h.bits == 8 && !h.top_down && !icon_rows;
    case kBiRle4: return h.bits == 4 && !h.top_down && !icon_rows;
    case kBiBitfields: return h.bits == 16 || h.bits == 32;
    default: return false;
  }
}

std::optional<DibHeader> ReadHeader(std::span<const uint8_t> dib, bool icon_rows) {
  if (dib.size() < kInfoHeaderSize) return std::nullopt;
  DibHeader h;
  h.size = ReadLe32(dib, 0);
  if ((h.size != kInfoHeaderSize && h.size != kV4HeaderSize && h.size != kV5HeaderSize) || dib.size() < h.size)
    return std::nullopt;
  h.width = static_cast<int32_t>(ReadLe32(dib, 4));
  int32_t height = static_cast<int32_t>(ReadLe32(dib, 8));
  h.bits = ReadLe16(dib, 14);
  h.compression = ReadLe32(dib, 16);
  h.colors_used = ReadLe32(dib, 32);
  if (h.width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min()) return std::nullopt;
  h.top_down = height < 0;
  h.rows = h.top_down ? -height : height;
  if (icon_rows) {
    if (h.top_down) return std::nullopt;
    h.rows /= 2;
    if (h.rows == 0) return std::nullopt;
  }
  if (!SupportedBits(h.bits) || !SupportedCompression(h, icon_rows)) return std::nullopt;
  if (static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.rows) > kMaxPicturePixels) return std::nullopt;
  return h;
}

// One colour channel of a 16- or 32-bit pixel: where its bits are and how many.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int width = 0;
};

std::optional<Channel> MakeChannel(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  c.shift = std::countr_zero(mask);
  c.width = std::popcount(mask);
  if (c.width < 32 && (mask >> c.shift) != (uint32_t{1} << c.width) - 1) return std::nullopt;  // not contiguous
  return c;
}

// A channel's value scaled to 0..255 by repeating its bits (5 bits: v << 3 | v >> 2, so
// 31 becomes 255), as display hardware widens colours; channels wider than 8 bits
// keep their top 8.
uint32_t Expand(uint32_t pixel, const Channel& c) {
  if (c.width == 0) return 0;
  uint32_t value = (pixel & c.mask) >> c.shift;
  int width = c.width;
  if (width > 8) {
    value >>= width - 8;
    width = 8;
  }
  uint32_t widened = 0;
  int filled = 0;
  for (; filled < 8; filled += width) widened = widened << width | value;
  return widened >> (filled - 8);
}

struct PixelFormat {
  std::vector<uint32_t> palette;    // 0x00RRGGBB, for up to 8 bits
  std::array<Channel, 3> channels;  // red, green, blue, for 16 and 32 bits
  bool direct32 = false;            // 32 bits stored as blue, green, red, fourth byte
};

uint32_t PaletteColour(const PixelFormat& f, uint32_t index) {
  // Indexes past a short palette show black.
  return index < f.palette.size() ? f.palette[index] : 0;
}

uint32_t ChannelColour(const PixelFormat& f, uint32_t pixel) {
  return Expand(pixel, f.channels[0]) << 16 | Expand(pixel, f.channels[1]) << 8 | Expand(pixel, f.channels[2]);
}

// The palette and channel masks from the bytes after the header. Returns where they
// end, or nullopt when they run past the buffer.
std::optional<size_t> ReadPixelFormat(std::span<const uint8_t> dib, const DibHeader& h, PixelFormat& f) {
  size_t at = h.size;
  if (h.compression == kBiBitfields) {
    // After the 40-byte header, or inside a longer one, at byte 40 either way.
    const size_t end = h.size >= kMasksInHeaderSize ? h.size : kInfoHeaderSize + kBitfieldMasksSize;
    if (dib.size() < end) return std::nullopt;
    for (size_t i = 0; i < 3; ++i) {
      auto channel = MakeChannel(ReadLe32(dib, kInfoHeaderSize + 4 * i));
      if (!channel) return std::nullopt;
      f.channels[i] = *channel;
    }
    return end;
  }
  if (h.bits == 16) {
    f.channels = {Channel{0x7C00, 10, 5}, Channel{0x03E0, 5, 5}, Channel{0x001F, 0, 5}};
    return at;
  }
  if (h.bits == 32 || h.bits == 24) {
    f.direct32 = true;
    return at;
  }
  uint32_t full = uint32_t{1} << h.bits;
  uint32_t count = h.colors_used != 0 && h.colors_used < full ? h.colors_used : full;
  if (dib.size() < at + size_t{4} * count) return std::nullopt;
  f.palette.resize(count);
  for (uint32_t i = 0; i < count; ++i) f.palette[i] = ReadLe32(dib, at + 4 * i) & 0x00FFFFFFu;
  return at + size_t{4} * count;
}

void DecodeRow(std::span<const uint8_t> row, int bits, const PixelFormat& f, uint32_t* out, int32_t width) {
  for (int32_t x = 0; x < width; ++x) {
    size_t bit = static_cast<size_t>(x) * bits;
    switch (bits) {
      case 1: out[x] = PaletteColour(f, (row[bit / 8] >> (7 - bit % 8)) & 1); break;
      case 4: out[x] = PaletteColour(f, (row[bit / 8] >> (4 - bit % 8)) & 0xF); break;
      case 8: out[x] = PaletteColour(f, row[bit / 8]); break;
      case 16: out[x] = ChannelColour(f, ReadLe16(row, bit / 8)); break;
      case 24: out[x] = row[bit / 8] | row[bit / 8 + 1] << 8 | row[bit / 8 + 2] << 16; break;
      default: out[x] = f.direct32 ? ReadLe32(row, bit / 8) : ChannelColour(f, ReadLe32(row, bit / 8)); break;
    }
  }
}

bool DecodeUncompressed(std::span<const uint8_t> data, const DibHeader& h, const PixelFormat& f, PixelPicture& picture,
                        size_t& used) {
  uint64_t row_size = DibRowSize(h.bits, h.width);
  uint64_t need = row_size * h.rows;
  if (need > data.size()) return false;  // truncated pixels
  for (int32_t r = 0; r < h.rows; ++r) {
    int32_t y = h.top_down ? r : h.rows - 1 - r;
    DecodeRow(data.subspan(r * row_size, row_size), h.bits, f, picture.pixels.data() + static_cast<size_t>(y) * h.width,
              h.width);
  }
  used = need;
  return true;
}

// Run-length codes (pairs of bytes): count > 0 repeats a pixel (RLE4: two alternating
// pixels); count 0 escapes: 0 end of row, 1 end of picture, 2 a move by (dx, dy), 3..255
// that many literal pixels padded to an even number of bytes. Rows go bottom-up.
// Pixels no code reaches keep palette colour 0. A run may cover the row's padding to
// whole 32-bit words, as some writers' runs do (pixels past the width are dropped, as
// common readers drop them); a run past that or past the picture's last row, or
// literal pixels past the data, damage the picture.
bool DecodeRunLength(std::span<const uint8_t> data, const DibHeader& h, const PixelFormat& f, PixelPicture& picture) {
  const bool rle4 = h.bits == 4;
  const auto padded_width = static_cast<int64_t>(DibRowSize(h.bits, h.width) * 8 / static_cast<uint64_t>(h.bits));
  int64_t x = 0, y = 0;  // y counts stored rows, from the bottom
  auto fits = [&](int64_t count) { return y < h.rows && x + count <= padded_width; };
  auto put = [&](uint32_t index) {
    if (x < h.width) picture.pixels[static_cast<size_t>(h.rows - 1 - y) * h.width + x] = PaletteColour(f, index);
    ++x;
  };
  size_t pos = 0;
  while (pos + 2 <= data.size()) {
    uint8_t count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      if (!fits(count)) return false;
      for (int i = 0; i < count; ++i) put(rle4 ? (i % 2 == 0 ? value >> 4 : value & 0xF) : value);
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (pos + 2 > data.size()) return false;
      x += data[pos];
      y += data[pos + 1];
      pos += 2;
      if (x > h.width || y > h.rows) return false;
    } else {
      size_t bytes = rle4 ? (value + 1) / 2 : value;
      if (pos + bytes > data.size() || !fits(value)) return false;
      for (int i = 0; i < value; ++i) {
        put(rle4 ? (i % 2 == 0 ? data[pos + i / 2] >> 4 : data[pos + i / 2] & 0xF) : data[pos + i]);
      }
      pos = std::min(data.size(), pos + bytes + bytes % 2);
    }
  }
  return true;  // the data ended without its end code: what it drew stays
}

}  // namespace

std::optional<DibImage> DecodeDib(std::span<const uint8_t> dib, std::optional<size_t> pixel_start, bool icon_rows) {
  auto header = ReadHeader(dib, icon_rows);
  if (!header) return std::nullopt;
  const DibHeader& h = *header;
  PixelFormat format;
  auto format_end = ReadPixelFormat(dib, h, format);
  if (!format_end) return std::nullopt;
  size_t start = pixel_start.value_or(*format_end);
  if (start > dib.size()) return std::nullopt;
  std::span<const uint8_t> data = dib.subspan(start);

  bool run_length = h.compression == kBiRle8 || h.compression == kBiRle4;
  uint64_t pixel_count = static_cast<uint64_t>(h.width) * h.rows;
  if (run_length && pixel_count > std::max(kMinRleLimit, kMaxRlePixelsPerByte * data.size())) return std::nullopt;
  if (!run_length && DibRowSize(h.bits, h.width) * h.rows > data.size()) return std::nullopt;

  DibImage image;
  image.decoded.bits_per_pixel = h.bits;
  PixelPicture& picture = image.decoded.picture;
  picture.width = h.width;
  picture.height = h.rows;
  picture.pixels.assign(pixel_count, run_length ? PaletteColour(format, 0) : 0);
  size_t used = 0;
  bool ok = run_length ? DecodeRunLength(data, h, format, picture) : DecodeUncompressed(data, h, format, picture, used);
  if (!ok) return std::nullopt;
  image.pixel_end = start + used;
  return image;
}

std::optional<DecodedBmp> DecodeBmp(std::span<const uint8_t> file) {
  if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  uint32_t pixel_offset = ReadLe32(file, 10);
  if (pixel_offset < kFileHeaderSize + kInfoHeaderSize) return std::nullopt;
  auto image = DecodeDib(file.subspan(kFileHeaderSize), pixel_offset - kFileHeaderSize, false);
  if (!image) return std::nullopt;
  for (uint32_t& pixel : image->decoded.picture.pixels) pixel &= 0x00FFFFFFu;
  return std::move(image->decoded);
}

// ---- writing ----

namespace {

std::vector<uint32_t> StandardColours() {
  return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
          0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

std::vector<uint32_t> FixedPalette(int bits) {
  if (bits == 1) return {0x000000, 0xFFFFFF};
  std::vector<uint32_t> palette = StandardColours();
  if (bits == 4) return palette;
  for (uint32_t r = 0; r < 6; ++r) {
    for (uint32_t g = 0; g < 6; ++g) {
      for (uint32_t b = 0; b < 6; ++b) palette.push_back(r * 51 << 16 | g * 51 << 8 | b * 51);
    }
  }
  for (uint32_t i = 0; i < 24; ++i) palette.push_back((8 + 10 * i) * 0x010101u);
  return palette;
}

uint32_t Distance(uint32_t a, uint32_t b) {
  auto d = [&](int shift) {
    int v = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    return static_cast<uint32_t>(v * v);
  };
  return d(16) + d(8) + d(0);
}

// Maps colours to the index of the nearest palette entry (the first of equals).
class NearestColour {
 public:
  explicit NearestColour(std::span<const uint32_t> palette) : palette_(palette) {}
  uint32_t operator()(uint32_t colour) {
    colour &= 0x00FFFFFFu;
    auto found = cache_.find(colour);
    if (found != cache_.end()) return found->second;
    uint32_t best = 0;
    for (uint32_t i = 1; i < palette_.size(); ++i) {
      if (Distance(palette_[i], colour) < Distance(palette_[best], colour)) best = i;
    }
    cache_.emplace(colour, best);
    return best;
  }

 private:
  std::span<const uint32_t> palette_;
  std::unordered_map<uint32_t, uint32_t> cache_;
};

void EncodeRow(const uint32_t* in, int32_t width, int bits, NearestColour& nearest, uint8_t* out) {
  for (int32_t x = 0; x < width; ++x) {
    uint32_t colour = in[x];
    size_t bit = static_cast<size_t>(x) * bits;
    switch (bits) {
      case 24:
      case 32:
        out[bit / 8] = static_cast<uint8_t>(colour);
        out[bit / 8 + 1] = static_cast<uint8_t>(colour >> 8);
        out[bit / 8 + 2] = static_cast<uint8_t>(colour >> 16);
        break;
      default:  // palette indexes, the first pixel in the high bits of a byte
        out[bit / 8] |= static_cast<uint8_t>(nearest(colour) << (8 - bits - bit % 8));
        break;
    }
  }
}

}  // namespace

std::vector<uint32_t> BuildPalette(const PixelPicture& picture, int bits) {
  const size_t limit = size_t{1} << bits;
  std::vector<uint32_t> own;
  std::unordered_set<uint32_t> seen;
  for (uint32_t pixel : picture.pixels) {
    pixel &= 0x00FFFFFFu;
    if (!seen.insert(pixel).second) continue;
    if (own.size() == limit) return FixedPalette(bits);
    own.push_back(pixel);
  }
  return own;
}

std::vector<uint8_t> EncodeBmp(const PixelPicture& picture, int bits, std::span<const uint32_t> palette) {
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
  if (picture.width < 0 || picture.height < 0 ||
      picture.pixels.size() != static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height)) {
    return {};
  }
  const uint64_t entries = bits <= 8 ? uint64_t{1} << bits : 0;
  if (palette.size() > entries) return {};
  const uint64_t row_size = DibRowSize(bits, picture.width);
  const uint64_t image_size = row_size * picture.height;
  const uint64_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + 4 * entries + kFillerSize;
  if (pixel_offset + image_size > std::numeric_limits<uint32_t>::max()) return {};

  std::vector<uint8_t> out(pixel_offset + image_size, 0);
  out[0] = 'B';
  out[1] = 'M';
  Write32(out, 2, static_cast<uint32_t>(pixel_offset + image_size));
  Write32(out, 10, static_cast<uint32_t>(pixel_offset));
  Write32(out, 14, kInfoHeaderSize);
  Write32(out, 18, static_cast<uint32_t>(picture.width));
  Write32(out, 22, static_cast<uint32_t>(picture.height));
  Write16(out, 26, 1);
  Write16(out, 28, static_cast<uint32_t>(bits));
  Write32(out, 34, static_cast<uint32_t>(image_size));

  std::vector<uint32_t> chosen;
  if (entries > 0)
    chosen = palette.empty() ? BuildPalette(picture, bits) : std::vector<uint32_t>(palette.begin(), palette.end());
  if (chosen.empty() && entries > 0) chosen.push_back(0);  // an empty picture still has a palette
  for (size_t i = 0; i < chosen.size(); ++i)
    Write32(out, kFileHeaderSize + kInfoHeaderSize + 4 * i, chosen[i] & 0x00FFFFFFu);

  NearestColour nearest(chosen);
  for (int32_t y = 0; y < picture.height; ++y) {
    uint8_t* row = out.data() + pixel_offset + (picture.height - 1 - y) * row_size;
    EncodeRow(picture.pixels.data() + static_cast<size_t>(y) * picture.width, picture.width, bits, nearest, row);
  }
  return out;
}

}  // namespace morven::platform
