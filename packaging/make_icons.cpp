// make_icons OUTDIR SIZE...: the runtime's own "MORVEN" picture (32 x 32, compiled
// into the runtime) as OUTDIR/SIZE.png for each SIZE, for the desktop's icon theme.
// A build tool; the package installs what it writes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "packaging/png_writer.h"
#include "platform/gdi/pictures/runtime_icons.h"

namespace {

using morven::packaging::RgbaPicture;

// Where the icon's mask is 1 the background shows: transparent in the PNG.
RgbaPicture WithAlpha(const morven::platform::IconPicture& icon) {
  RgbaPicture picture{icon.picture.width, icon.picture.height, {}};
  for (size_t i = 0; i < icon.picture.pixels.size(); ++i)
    picture.pixels.push_back(icon.mask[i] != 0 ? 0u : (0xFF000000u | icon.picture.pixels[i]));
  return picture;
}

// Each target pixel is the average of the source area it covers (colours weighted by
// their alpha): whole multiples stay crisp, other sizes blend at the edges only.
RgbaPicture Resample(const RgbaPicture& source, int size) {
  RgbaPicture target{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
  const double scale = static_cast<double>(source.width) / size;
  auto overlap = [](double lo, double hi, int cell) {
    return std::max(0.0, std::min(hi, cell + 1.0) - std::max(lo, double(cell)));
  };
  for (int ty = 0; ty < size; ++ty) {
    for (int tx = 0; tx < size; ++tx) {
      double x0 = tx * scale, x1 = (tx + 1) * scale, y0 = ty * scale, y1 = (ty + 1) * scale;
      double sum[4] = {0, 0, 0, 0};  // alpha-weighted R, G, B, and alpha
      for (int sy = static_cast<int>(y0); sy < source.height && sy < y1; ++sy) {
        for (int sx = static_cast<int>(x0); sx < source.width && sx < x1; ++sx) {
          double weight = overlap(x0, x1, sx) * overlap(y0, y1, sy);
          uint32_t p = source.pixels[static_cast<size_t>(sy) * source.width + sx];
          double alpha = ((p >> 24) & 0xFF) * weight;
          sum[0] += ((p >> 16) & 0xFF) * alpha;
          sum[1] += ((p >> 8) & 0xFF) * alpha;
          sum[2] += (p & 0xFF) * alpha;
          sum[3] += alpha;
        }
      }
      double area = scale * scale;
      uint32_t a = static_cast<uint32_t>(sum[3] / area + 0.5);
      uint32_t pixel = a << 24;
      if (sum[3] > 0)
        for (int c = 0; c < 3; ++c) pixel |= static_cast<uint32_t>(sum[c] / sum[3] + 0.5) << (16 - 8 * c);
      target.pixels[static_cast<size_t>(ty) * size + tx] = a == 0 ? 0 : pixel;
    }
  }
  return target;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUTDIR SIZE...\n");
    return 2;
  }
  std::optional<morven::platform::IconPicture> icon = morven::platform::RuntimeIcon("MORVEN");
  if (!icon) {
    std::fprintf(stderr, "make_icons: the runtime has no MORVEN icon\n");
    return 1;
  }
  RgbaPicture picture = WithAlpha(*icon);
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    std::string path = std::string(argv[1]) + "/" + argv[i] + ".png";
    if (size < 1 || size > 1024 || !morven::packaging::WritePng(path, Resample(picture, size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
