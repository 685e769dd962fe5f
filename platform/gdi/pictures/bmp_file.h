#pragma once
// BMP files in memory: reading every common form into a PixelPicture, and writing the
// runtime's own layout. Pure code over byte buffers; the caller reads and writes the
// file. docs/pictures.md describes the formats and the limits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/pictures/pixel_picture.h"

namespace morven::platform {

struct DecodedBmp {
  PixelPicture picture;
  // The file's bits-per-pixel field as written (1, 4, 8, 16, 24 or 32); a program sees
  // 2 to the power of (bits AND 31) as the picture's number of colours.
  int bits_per_pixel = 0;
};

// The largest picture the reader accepts, in pixels (1 GiB of decoded pixels).
// Run-length encoded pictures are further bounded by their data (kMaxRlePixelsPerByte).
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 28;
// Run-length encoded data can describe a large area with a few bytes (rows and gaps it
// skips); such a picture may have at most this many pixels per byte of pixel data, but
// always up to kMinRleLimit pixels.
inline constexpr uint64_t kMaxRlePixelsPerByte = 256;
inline constexpr uint64_t kMinRleLimit = uint64_t{1} << 20;

// Reads a BMP file: "BM", a 40-byte header, 1, 4 or 8 bits with a palette, 16 bits
// (5-5-5 or bit fields), 24 or 32 bits; uncompressed, RLE8, RLE4 or bit fields; bottom-up
// or top-down. Anything else, and any damaged file (truncated pixels, a palette past
// the end, run-length codes past the row or the picture, absurd sizes), gives nullopt.
std::optional<DecodedBmp> DecodeBmp(std::span<const uint8_t> file);

// Writes a BMP file in the runtime's layout: 14-byte file header, 40-byte header,
// the palette (2^bits entries for up to 8 bits), four zero filler bytes, then the
// rows bottom-up, each padded with zeros to a multiple of 4 bytes. bits is 1, 4, 8, 24
// or 32. For up to 8 bits the palette is `palette` (0x00RRGGBB entries, at most 2^bits,
// padded with black) or, when empty, the picture's own colours if they fit, else a
// fixed palette (BuildPalette); each pixel takes the nearest palette colour.
// Returns an empty vector for other bit counts, a picture whose pixel count does not
// match its size, or one too large for the file's 32-bit size fields.
std::vector<uint8_t> EncodeBmp(const PixelPicture& picture, int bits, std::span<const uint32_t> palette = {});

// The palette EncodeBmp chooses for a picture when the caller gives none: the
// picture's distinct colours in order of first appearance when there are at most
// 2^bits of them, else a fixed palette (for 8 bits: the 16 standard colours, a
// 6 x 6 x 6 colour cube and a ramp of greys; for fewer bits: the first 2^bits of it).
std::vector<uint32_t> BuildPalette(const PixelPicture& picture, int bits);

// ---- the device-independent bitmap inside BMP and ICO files ----

// Decodes a bitmap that starts with its 40-byte header (a BMP file after its 14-byte
// file header, or an image of an ICO file). pixel_start is where the pixels begin,
// counted from the header; nullopt means right after the palette (ICO images). With
// icon_rows the header's height counts the colour rows and the mask rows together
// (ICO images), so the picture has half of it. 32-bit pixels keep their fourth byte
// in the top byte (the alpha of ICO images); BMP callers clear it.
struct DibImage {
  DecodedBmp decoded;
  // Where the pixel rows end (counted from the header): the AND mask of an ICO image
  // follows. Only meaningful for uncompressed pictures.
  size_t pixel_end = 0;
};
std::optional<DibImage> DecodeDib(std::span<const uint8_t> dib, std::optional<size_t> pixel_start, bool icon_rows);

// Bytes per stored row of a picture: (bits x width + 31) div 32 x 4.
constexpr uint64_t DibRowSize(uint64_t bits, uint64_t width) { return (bits * width + 31) / 32 * 4; }

}  // namespace morven::platform
