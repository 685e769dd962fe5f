// The BMP reader over hand-made files of every depth and compression, damaged and
// hostile files, and the writer's layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/pictures/bmp_file.h"
#include "tests/unit/picture_bytes.h"

// The file tables name only the header fields that differ from BmpSpec's defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace morven::platform {
namespace {

using test::Bytes;
using test::Put16;
using test::Put32;

// A BMP file: headers, then `extra` (palette entries as 0x00RRGGBB, or bit field
// masks as they are; a palette shorter than the depth's sets the colours used),
// `gap` bytes of 0xEE, then the pixel bytes as given.
struct BmpSpec {
  int32_t width = 2;
  int32_t height = 2;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t colors_used = 0;
  std::vector<uint32_t> extra;
  size_t gap = 0;
  Bytes pixels;
  uint32_t header_size = 40;
  char type1 = 'M';
};

Bytes MakeBmp(const BmpSpec& s) {
  Bytes b = {'B', static_cast<uint8_t>(s.type1)};
  uint32_t offset = static_cast<uint32_t>(54 + 4 * s.extra.size() + s.gap);
  Put32(b, offset + static_cast<uint32_t>(s.pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, s.header_size);
  Put32(b, static_cast<uint32_t>(s.width));
  Put32(b, static_cast<uint32_t>(s.height));
  Put16(b, 1);
  Put16(b, s.bits);
  Put32(b, s.compression);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  // A palette shorter than the depth's gives its length as the colours used.
  bool short_palette = s.bits <= 8 && s.compression != 3 && s.extra.size() < (size_t{1} << s.bits);
  Put32(b, s.colors_used != 0 || !short_palette ? s.colors_used : static_cast<uint32_t>(s.extra.size()));
  Put32(b, 0);
  for (uint32_t e : s.extra) Put32(b, e);
  b.insert(b.end(), s.gap, 0xEE);
  b.insert(b.end(), s.pixels.begin(), s.pixels.end());
  return b;
}

constexpr uint32_t K = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;

struct DecodeCase {
  std::string name;
  BmpSpec spec;
  std::vector<uint32_t> expected;  // top-down
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesThePixelsTopDown) {
  const DecodeCase& c = GetParam();
  auto decoded = DecodeBmp(MakeBmp(c.spec));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->bits_per_pixel, c.spec.bits);
  EXPECT_EQ(decoded->picture.width, c.spec.width);
  EXPECT_EQ(decoded->picture.height, c.spec.height < 0 ? -c.spec.height : c.spec.height);
  EXPECT_EQ(decoded->picture.pixels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDepthAndCompression, Decode,
    testing::Values(
        // rows bottom-up; 3 pixels of 1 bit, the first in the high bit
        DecodeCase{"bits1",
                   {.width = 3, .bits = 1, .extra = {K, W}, .pixels = {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
                   {K, W, K, W, K, W}},
        // colours used 3: index 5 lies past the short palette and shows black
        DecodeCase{"bits4ShortPalette",
                   {.width = 3,
                    .bits = 4,
                    .colors_used = 3,
                    .extra = {R, G, B},
                    .pixels = {0x12, 0x50, 0, 0, 0x00, 0x10, 0, 0}},
                   {R, R, G, G, B, K}},
        DecodeCase{"bits8TopDown",
                   {.height = -2, .bits = 8, .extra = {K, R, G}, .pixels = {1, 2, 0, 0, 2, 0, 0, 0}},
                   {R, G, G, K}},
        // the pixel offset skips what lies between palette and pixels
        DecodeCase{"pixelOffsetHonoured",
                   {.width = 1, .height = 1, .bits = 8, .extra = {K, G}, .gap = 6, .pixels = {1, 0, 0, 0}},
                   {G}},
        // 5-5-5, each channel's bits repeated: (3, 16, 28) of 31 become (24, 132, 231)
        DecodeCase{
            "bits16", {.bits = 16, .pixels = {0x1C, 0x0E, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03}}, {R, G, 0x1884E7, W}},
        DecodeCase{"bits16Fields565",
                   {.bits = 16,
                    .compression = 3,
                    .extra = {0xF800, 0x07E0, 0x001F},
                    .pixels = {0x1F, 0x00, 0x00, 0x04, 0x00, 0xF8, 0xE0, 0x07}},
                   {R, G, B, 0x008200}},
        DecodeCase{"bits24",
                   {.width = 1, .bits = 24, .pixels = {0x03, 0x02, 0x01, 0, 0x30, 0x20, 0x10, 0}},
                   {0x102030, 0x010203}},
        // the fourth byte is dropped
        DecodeCase{"bits32",
                   {.width = 1, .bits = 32, .pixels = {0x03, 0x02, 0x01, 0xAA, 0x30, 0x20, 0x10, 0xFF}},
                   {0x102030, 0x010203}},
        // bytes red, green, blue, unused
        DecodeCase{"bits32Fields",
                   {.width = 1,
                    .height = 1,
                    .bits = 32,
                    .compression = 3,
                    .extra = {0xFF, 0xFF00, 0xFF0000},
                    .pixels = {0x11, 0x22, 0x33, 0}},
                   {0x112233}},
        // bottom row: run of 2 x 1, run of 2 x 2, end of row; top row: 3 literal pixels
        // (padded), end of picture: the last pixel keeps palette colour 0
        DecodeCase{"rle8",
                   {.width = 4,
                    .bits = 8,
                    .compression = 1,
                    .extra = {K, R, G},
                    .pixels = {2, 1, 2, 2, 0, 0, 0, 3, 1, 2, 1, 0, 0, 1}},
                   {R, G, R, K, R, R, G, G}},
        // a move by (1, 1) from the bottom row's start
        DecodeCase{"rle8Delta",
                   {.width = 3, .bits = 8, .compression = 1, .extra = {K, B}, .pixels = {0, 2, 1, 1, 2, 1, 0, 1}},
                   {K, B, B, K, K, K}},
        // a run alternates the two nibbles; 3 literal nibbles take 2 bytes
        DecodeCase{"rle4",
                   {.width = 5,
                    .bits = 4,
                    .compression = 2,
                    .extra = {K, R, G, B},
                    .pixels = {5, 0x12, 0, 0, 0, 3, 0x12, 0x30, 0, 1}},
                   {R, G, B, K, K, R, G, R, G, R}},
        // runs and literals over the row's padding to 4 bytes, as ImageMagick writes
        // them for widths that are no multiple of 4: the pixels past the width go
        DecodeCase{"rle8OverPadding",
                   {.width = 3,
                    .bits = 8,
                    .compression = 1,
                    .extra = {K, R, G},
                    .pixels = {4, 1, 0, 0, 0, 4, 2, 2, 1, 2, 0, 1}},
                   {G, G, R, R, R, R}},
        // the later headers (108 and 124 bytes) begin with the 40-byte one; masks lie
        // at byte 40 inside them, the palette follows them
        DecodeCase{"v5Header24",
                   {.width = 1,
                    .bits = 24,
                    .extra = std::vector<uint32_t>(21, 0),
                    .pixels = {0x03, 0x02, 0x01, 0, 0x30, 0x20, 0x10, 0},
                    .header_size = 124},
                   {0x102030, 0x010203}},
        DecodeCase{"v4HeaderFields32",
                   {.width = 1,
                    .height = 1,
                    .bits = 32,
                    .compression = 3,
                    .extra = {0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                    .pixels = {0x33, 0x22, 0x11, 0xFF},
                    .header_size = 108},
                   {0x112233}},
        DecodeCase{"v5Header8",
                   {.bits = 8,
                    .colors_used = 2,
                    .extra = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, K, R},
                    .pixels = {1, 0, 0, 0, 0, 1, 0, 0},
                    .header_size = 124},
                   {K, R, R, K}}),
    [](const testing::TestParamInfo<DecodeCase>& test) { return test.param.name; });

struct DamagedCase {
  std::string name;
  BmpSpec spec;
  size_t cut = 0;  // bytes taken off the end
};

class Damaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(Damaged, IsRefused) {
  Bytes file = MakeBmp(GetParam().spec);
  file.resize(file.size() - GetParam().cut);
  EXPECT_FALSE(DecodeBmp(file));
}

const Bytes kFourRows24 = Bytes(16, 0);

INSTANTIATE_TEST_SUITE_P(
    HostileFiles, Damaged,
    testing::Values(
        DamagedCase{"notBM", {.pixels = kFourRows24, .type1 = 'A'}},
        DamagedCase{"oldHeader", {.pixels = kFourRows24, .header_size = 12}},
        DamagedCase{"zeroWidth", {.width = 0, .pixels = kFourRows24}},
        DamagedCase{"zeroHeight", {.height = 0, .pixels = kFourRows24}},
        DamagedCase{"minimumHeight", {.height = INT32_MIN, .pixels = kFourRows24}},
        DamagedCase{"twoBits", {.bits = 2, .pixels = kFourRows24}},
        DamagedCase{"jpegCompression", {.compression = 4, .pixels = kFourRows24}},
        DamagedCase{"rle8With4Bits", {.bits = 4, .compression = 1, .extra = {K, W}, .pixels = {0, 1}}},
        DamagedCase{"rleTopDown", {.height = -2, .bits = 8, .compression = 1, .extra = {K, W}, .pixels = {0, 1}}},
        DamagedCase{"gappedBitFields",
                    {.bits = 16, .compression = 3, .extra = {0xF00F, 0x0F00, 0x00F0}, .pixels = kFourRows24}},
        DamagedCase{"truncatedPixels", {.pixels = kFourRows24}, 1},
        // 256 entries expected; the file ends after the header
        DamagedCase{"palettePastEnd", {.bits = 8}},
        // past the row's padding: a 2-pixel row of 8 bits is padded to 4
        DamagedCase{"rleRunPastRow", {.bits = 8, .compression = 1, .extra = {K, W}, .pixels = {5, 1, 0, 1}}},
        DamagedCase{"rleLiteralPastRow",
                    {.bits = 8, .compression = 1, .extra = {K, W}, .pixels = {0, 5, 1, 1, 1, 1, 1, 0}}},
        DamagedCase{"rleLiteralPastData",
                    {.width = 8, .bits = 8, .compression = 1, .extra = {K, W}, .pixels = {0, 5, 1, 1}}},
        DamagedCase{"rlePastLastRow", {.bits = 8, .compression = 1, .extra = {K, W}, .pixels = {0, 0, 0, 0, 1, 1}}},
        DamagedCase{"rleDeltaOutside", {.bits = 8, .compression = 1, .extra = {K, W}, .pixels = {0, 2, 5, 0}}},
        DamagedCase{"rleDeltaCut", {.bits = 8, .compression = 1, .extra = {K, W}, .pixels = {0, 2, 1}}},
        // more pixels than the limit, and a few bytes of codes for 64 megapixels
        DamagedCase{"absurdSize", {.width = 100000, .height = 100000, .bits = 1, .extra = {K, W}}},
        DamagedCase{"rleBomb",
                    {.width = 8192, .height = 8192, .bits = 8, .compression = 1, .extra = {K, W}, .pixels = {0, 1}}},
        // every row of a 16384 x 16384 picture of 1 bit would need 32 MiB of pixels
        DamagedCase{"bigAndEmpty", {.width = 16384, .height = 16384, .bits = 1, .extra = {K, W}}}),
    [](const testing::TestParamInfo<DamagedCase>& test) { return test.param.name; });

TEST(DecodeBmp, ShortFilesAndOffsetsOutsideAreRefused) {
  Bytes file = MakeBmp({.pixels = kFourRows24});
  for (size_t size : {0, 2, 13, 14, 53}) EXPECT_FALSE(DecodeBmp(std::span(file.data(), size))) << size;
  file[10] = 0xFF;  // pixel offset past the end
  EXPECT_FALSE(DecodeBmp(file));
  file[10] = 20;  // inside the header
  EXPECT_FALSE(DecodeBmp(file));
}

// ---- writing ----

uint32_t Field32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

PixelPicture Gradient(int32_t width, int32_t height) {
  PixelPicture p{width, height, {}};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x)
      p.pixels.push_back(static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 5) << 8 | 0x40);
  }
  return p;
}

TEST(EncodeBmp, WritesTheRuntimesLayout) {
  struct Layout {
    int bits;
    uint32_t offset, image_size, file_size;
  };
  for (Layout l : {Layout{24, 58, 15000, 15058}, Layout{8, 1082, 5000, 6082}, Layout{1, 66, 800, 866}}) {
    Bytes file = EncodeBmp(Gradient(100, 50), l.bits);
    ASSERT_EQ(file.size(), l.file_size) << l.bits;
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Field32(file, 2), l.file_size);
    EXPECT_EQ(Field32(file, 6), 0u);
    EXPECT_EQ(Field32(file, 10), l.offset);
    EXPECT_EQ(Field32(file, 14), 40u);
    EXPECT_EQ(Field32(file, 18), 100u);
    EXPECT_EQ(Field32(file, 22), 50u);
    EXPECT_EQ(Field32(file, 26), 1u | static_cast<uint32_t>(l.bits) << 16);  // planes, bits
    EXPECT_EQ(Field32(file, 30), 0u);
    EXPECT_EQ(Field32(file, 34), l.image_size);
    for (size_t at = 38; at < 54; at += 4) EXPECT_EQ(Field32(file, at), 0u);
    EXPECT_EQ(Field32(file, l.offset - 4), 0u);  // the filler
  }
}

TEST(EncodeBmp, StoresRowsBottomUpPaddedAndPaletteAsBlueGreenRed) {
  PixelPicture picture{1, 2, {0x102030, 0x405060}};
  Bytes file = EncodeBmp(picture, 24);
  EXPECT_EQ(Bytes(file.begin() + 58, file.end()), (Bytes{0x60, 0x50, 0x40, 0, 0x30, 0x20, 0x10, 0}));
  file = EncodeBmp(picture, 8);
  EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 62), (Bytes{0x30, 0x20, 0x10, 0, 0x60, 0x50, 0x40, 0}));
  EXPECT_EQ(Bytes(file.begin() + 1082, file.end()), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(EncodeBmp, RoundTripsEveryDepth) {
  PixelPicture few{3, 2, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}};
  PixelPicture many = Gradient(37, 21);  // more than 256 colours
  struct Trip {
    int bits;
    const PixelPicture& picture;
  };
  for (Trip t : {Trip{1, few}, Trip{4, few}, Trip{8, few}, Trip{24, many}, Trip{32, many}}) {
    auto back = DecodeBmp(EncodeBmp(t.picture, t.bits));
    ASSERT_TRUE(back) << t.bits;
    EXPECT_EQ(back->bits_per_pixel, t.bits);
    EXPECT_EQ(back->picture.pixels, t.picture.pixels) << t.bits;
  }
}

TEST(EncodeBmp, ManyColoursAt8BitsTakeTheNearestOfTheFixedPalette) {
  PixelPicture many = Gradient(37, 21);
  auto back = DecodeBmp(EncodeBmp(many, 8));
  ASSERT_TRUE(back);
  // (70, 100, 64) lies nearest to the cube's (51, 102, 51)
  EXPECT_EQ(back->picture.At(35, 20), 0x336633u);
  // a given palette is used as it is
  std::vector<uint32_t> palette = {0xFF0000, 0x0000FF};
  back = DecodeBmp(EncodeBmp(PixelPicture{2, 1, {0xEE1111, 0x1111EE}}, 8, palette));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->picture.pixels, (std::vector<uint32_t>{0xFF0000, 0x0000FF}));
}

TEST(EncodeBmp, RefusesWhatItCannotWrite) {
  EXPECT_TRUE(EncodeBmp(Gradient(2, 2), 16).empty());
  EXPECT_TRUE(EncodeBmp(PixelPicture{2, 2, {1, 2, 3}}, 24).empty());
  std::vector<uint32_t> too_many(3, 0);
  EXPECT_TRUE(EncodeBmp(Gradient(2, 2), 1, too_many).empty());
}

}  // namespace
}  // namespace morven::platform
