// libFuzzer target: the BMP reader on any bytes. It must return a picture whose size
// matches its pixels, or nothing; never crash, hang or allocate without bound. What
// it reads is written again and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/pictures/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morven::platform;
  auto decoded = DecodeBmp(std::span(data, size));
  if (!decoded) return 0;
  const PixelPicture& picture = decoded->picture;
  if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) std::abort();
  auto again = DecodeBmp(EncodeBmp(picture, 24));
  if (!again || again->picture.pixels != picture.pixels) std::abort();
  return 0;
}
