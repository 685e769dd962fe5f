#include "packaging/png_writer.h"

#include <zlib.h>

#include <fstream>

namespace morven::packaging {
namespace {

void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: length, type, data, and the CRC over type and data.
void AppendChunk(std::string& out, const char (&type)[5], const std::string& data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  out += typed;
  AppendBigEndian(out, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// The image data before compression: each row starts with filter type 0 (none).
std::string Scanlines(const RgbaPicture& picture) {
  std::string rows;
  rows.reserve(static_cast<size_t>(picture.height) * (1 + 4 * static_cast<size_t>(picture.width)));
  for (int y = 0; y < picture.height; ++y) {
    rows += '\0';
    for (int x = 0; x < picture.width; ++x) {
      uint32_t argb = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      for (int shift : {16, 8, 0, 24}) rows += static_cast<char>((argb >> shift) & 0xFF);  // R, G, B, A
    }
  }
  return rows;
}

}  // namespace

bool WritePng(const std::string& path, const RgbaPicture& picture) {
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(picture.width));
  AppendBigEndian(header, static_cast<uint32_t>(picture.height));
  header += '\x08';                // 8 bits per sample
  header += '\x06';                // colour type 6: RGB with alpha
  header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

  std::string rows = Scanlines(picture);
  uLongf size = compressBound(rows.size());
  std::string compressed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                rows.size(), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  compressed.resize(size);

  std::string file = "\x89PNG\r\n\x1a\n";
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", compressed);
  AppendChunk(file, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace morven::packaging
