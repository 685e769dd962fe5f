// libFuzzer target: the ICO reader on any bytes, every image of the directory, and
// drawing what it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/pictures/ico_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morven::platform;
  std::span<const uint8_t> file(data, size);
  int count = CountIcoImages(file);
  for (int i = 0; i < count && i < 64; ++i) {
    IcoPngData(file, i);
    auto icon = DecodeIcoImage(file, i);
    if (!icon) continue;
    const PixelPicture& picture = icon->picture;
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) std::abort();
    if (icon->mask.size() != picture.pixels.size()) std::abort();
    PixelPicture target{8, 8, std::vector<uint32_t>(64, 0x808080)};
    DrawIconPicture(target, *icon, -3, 2);
  }
  return 0;
}
