/*
 * Reads icon and pointer files held in memory, never copying or keeping them. CountIcoImages
 * checks the six-byte header and that the whole directory fits. FindEntry relies on it,
 * bounds-checks one entry's data range and, for type-2 files, reads the hot spot. Each entry then
 * goes one of two ways, by whether its data starts with the PNG signature. DecodeIcoImage passes
 * bitmap entries to DecodeDib and builds the mask from alpha or from the AND bitmap after the
 * pixels. IcoPngData hands back the raw bytes of PNG entries.
 */
#include "platform/gdi/pictures/ico_file.h"

#include <algorithm>

#include "platform/gdi/pictures/bmp_file.h"
#include "platform/le_bytes.h"

namespace morven::platform {
namespace {

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kTypeIcon = 1;
constexpr uint16_t kTypePointer = 2;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct Entry {
  std::span<const uint8_t> data;
  bool pointer = false;
  int32_t hot_x = 0, hot_y = 0;
};

// Directory entry index, when the directory and the image data lie inside the file.
std::optional<Entry> FindEntry(std::span<const uint8_t> file, int index) {
  int count = CountIcoImages(file);
  if (index < 0 || index >= count) return std::nullopt;
  size_t at = kDirectoryHeaderSize + kEntrySize * static_cast<size_t>(index);
  uint64_t size = ReadLe32(file, at + 8), offset = ReadLe32(file, at + 12);
  // Offset is tested first so file.size() - offset cannot wrap; a 100-byte file with offset 90 and
  // size 20 gives 20 > 10 and is refused.
  if (offset > file.size() || size > file.size() - offset) return std::nullopt;
  Entry entry;
  entry.data = file.subspan(offset, size);
  // The type comes from the file header, not the entry, so every entry of a type-2 file gets a hot
  // spot.
  entry.pointer = ReadLe16(file, 2) == kTypePointer;
  if (entry.pointer) {  // the planes and bit count fields hold the hot spot
    entry.hot_x = ReadLe16(file, at + 4);
    entry.hot_y = ReadLe16(file, at + 6);
  }
  return entry;
}

// Data shorter than the signature counts as not PNG, so it is left to DecodeIcoImage.
bool IsPng(std::span<const uint8_t> data) {
  return data.size() >= sizeof kPngSignature &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

// A 32-bit image whose fourth bytes are not all 0 carries an alpha channel.
bool HasAlpha(const DibImage& image) {
  if (image.decoded.bits_per_pixel != 32) return false;
  const auto& pixels = image.decoded.picture.pixels;
  return std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
}

}  // namespace

int CountIcoImages(std::span<const uint8_t> file) {
  if (file.size() < kDirectoryHeaderSize || ReadLe16(file, 0) != 0) return 0;
  uint16_t type = ReadLe16(file, 2);
  if (type != kTypeIcon && type != kTypePointer) return 0;
  size_t count = ReadLe16(file, 4);
  // The whole directory must fit: 3 entries need 6 + 3 * 16 = 54 bytes.
  if (file.size() < kDirectoryHeaderSize + kEntrySize * count) return 0;
  return static_cast<int>(count);
}

std::optional<IconPicture> DecodeIcoImage(std::span<const uint8_t> file, int index) {
  auto entry = FindEntry(file, index);
  if (!entry || IsPng(entry->data)) return std::nullopt;
  auto image = DecodeDib(entry->data, std::nullopt, true);
  if (!image) return std::nullopt;
  const bool alpha = HasAlpha(*image);
  IconPicture icon;
  icon.picture = std::move(image->decoded.picture);
  PixelPicture& picture = icon.picture;
  icon.hot_x = entry->hot_x;
  icon.hot_y = entry->hot_y;

  // The AND mask: 1 bit per pixel, rows bottom-up, each padded to 4 bytes.
  const uint64_t row_size = DibRowSize(1, picture.width);
  // The mask starts at pixel_end, so pixel_end must fit before the subtraction, and all height
  // rows of the mask must fit after it.
  if (image->pixel_end > entry->data.size() || row_size * picture.height > entry->data.size() - image->pixel_end) {
    return std::nullopt;
  }
  icon.mask.resize(picture.pixels.size());
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* row = entry->data.data() + image->pixel_end + (picture.height - 1 - y) * row_size;
    for (int32_t x = 0; x < picture.width; ++x) {
      size_t i = static_cast<size_t>(y) * picture.width + x;
      uint32_t& pixel = picture.pixels[i];
      if (alpha) {
        // With alpha the AND bitmap is ignored: alpha below 128 gives mask 1 and colour 0, which
        // leaves the target unchanged when drawn.
        icon.mask[i] = (pixel >> 24) < 128;
        pixel = icon.mask[i] ? 0 : pixel & 0x00FFFFFFu;
      } else {
        // Bits run from the most significant down; x = 10 reads bit 5 of byte 1.
        icon.mask[i] = (row[x / 8] >> (7 - x % 8)) & 1;
        pixel &= 0x00FFFFFFu;
      }
    }
  }
  return icon;
}

std::span<const uint8_t> IcoPngData(std::span<const uint8_t> file, int index) {
  auto entry = FindEntry(file, index);
  if (!entry || !IsPng(entry->data)) return {};
  return entry->data;
}

}  // namespace morven::platform
