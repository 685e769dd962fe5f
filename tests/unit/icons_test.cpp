// ICO files, drawing icons by their mask, and the runtime's own icons and pointers.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/gdi/pictures/ico_file.h"
#include "platform/gdi/pictures/runtime_icons.h"
#include "tests/unit/picture_bytes.h"

namespace morven::platform {
namespace {

using test::Bytes;
using test::Put16;
using test::Put32;

// A 2 x 2 image of 4 bits (palette black, red, green, blue) with its AND mask:
// top row red, green over mask 0, 1; bottom row blue, black over mask 1, 0.
Bytes FourBitImage() {
  Bytes b;
  for (uint32_t v : {40u, 2u, 4u}) Put32(b, v);  // header size, width, height of both parts
  Put16(b, 1);
  Put16(b, 4);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  for (uint32_t c : {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu}) Put32(b, c);
  for (int i = 0; i < 12; ++i) Put32(b, 0);  // the rest of the 16 entries
  Put32(b, 0x30);                            // bottom row: blue, black
  Put32(b, 0x12);                            // top row: red, green
  Put32(b, 0x80);                            // mask, bottom row: 1, 0
  Put32(b, 0x40);                            // top row: 0, 1
  return b;
}

// A 1 x 1 image of 32 bits with alpha a (the AND mask says opaque).
Bytes AlphaImage(uint8_t a) {
  Bytes b;
  for (uint32_t v : {40u, 1u, 2u}) Put32(b, v);
  Put16(b, 1);
  Put16(b, 32);
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  b.insert(b.end(), {0x30, 0x20, 0x10, a});
  Put32(b, 0);
  return b;
}

Bytes IcoFile(uint16_t type, const std::vector<Bytes>& images) {
  Bytes b;
  Put16(b, 0);
  Put16(b, type);
  Put16(b, static_cast<uint32_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const Bytes& image : images) {
    b.insert(b.end(), {2, 2, 0, 0});
    Put16(b, 3);  // planes, or a pointer's hot spot x
    Put16(b, 1);  // bit count, or the hot spot y
    Put32(b, static_cast<uint32_t>(image.size()));
    Put32(b, offset);
    offset += static_cast<uint32_t>(image.size());
  }
  for (const Bytes& image : images) b.insert(b.end(), image.begin(), image.end());
  return b;
}

const Bytes kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};

TEST(IcoFile, CountsAndDecodesBitmapImagesWithTheirMask) {
  Bytes file = IcoFile(1, {FourBitImage(), kPng, AlphaImage(0xFF), AlphaImage(0x20)});
  EXPECT_EQ(CountIcoImages(file), 4);
  auto icon = DecodeIcoImage(file, 0);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->picture.width, 2);
  EXPECT_EQ(icon->picture.height, 2);
  EXPECT_EQ(icon->picture.pixels, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x000000}));
  EXPECT_EQ(icon->mask, (std::vector<uint8_t>{0, 1, 1, 0}));
  EXPECT_EQ(icon->hot_x, 0);

  EXPECT_FALSE(DecodeIcoImage(file, 1));
  EXPECT_EQ(IcoPngData(file, 1).size(), kPng.size());
  EXPECT_TRUE(IcoPngData(file, 0).empty());

  auto opaque = DecodeIcoImage(file, 2), clear = DecodeIcoImage(file, 3);
  ASSERT_TRUE(opaque && clear);
  EXPECT_EQ(opaque->picture.pixels[0], 0x102030u);
  EXPECT_EQ(opaque->mask[0], 0);
  EXPECT_EQ(clear->picture.pixels[0], 0u);
  EXPECT_EQ(clear->mask[0], 1);

  for (int index : {-1, 4}) EXPECT_FALSE(DecodeIcoImage(file, index));
}

TEST(IcoFile, PointerFilesCarryTheHotSpot) {
  auto pointer = DecodeIcoImage(IcoFile(2, {FourBitImage()}), 0);
  ASSERT_TRUE(pointer);
  EXPECT_EQ(pointer->hot_x, 3);
  EXPECT_EQ(pointer->hot_y, 1);
}

TEST(IcoFile, DamagedFilesGiveNothing) {
  Bytes good = IcoFile(1, {FourBitImage()});
  EXPECT_EQ(CountIcoImages(Bytes{0, 0, 3, 0, 1, 0}), 0);                 // another type
  EXPECT_EQ(CountIcoImages(Bytes(good.begin(), good.begin() + 20)), 0);  // directory cut
  Bytes cut_mask(good.begin(), good.end() - 1);
  EXPECT_FALSE(DecodeIcoImage(cut_mask, 0));
  Bytes far = good;
  far[18] = 0xFF;  // image offset past the end
  EXPECT_FALSE(DecodeIcoImage(far, 0));
  Bytes rle = good;
  rle[22 + 16] = 2;  // a run-length image has no place for its mask
  EXPECT_FALSE(DecodeIcoImage(rle, 0));
}

TEST(DrawIconPicture, ReplacesKeepsOrInvertsAndClips) {
  // mask 0: the colour; mask 1 with black: the target; mask 1 with white: inverted
  IconPicture icon{{3, 1, {0x123456, 0x000000, 0xFFFFFF}}, {0, 1, 1}};
  PixelPicture target{3, 2, std::vector<uint32_t>(6, 0x0000FF)};
  DrawIconPicture(target, icon, 0, 1);
  EXPECT_EQ(target.pixels, (std::vector<uint32_t>{0x0000FF, 0x0000FF, 0x0000FF, 0x123456, 0x0000FF, 0xFFFF00}));
  DrawIconPicture(target, icon, -2, 0);
  DrawIconPicture(target, icon, 2, -1);
  DrawIconPicture(target, icon, INT32_MAX, INT32_MIN);
  EXPECT_EQ(target.At(0, 0), 0xFFFF00u);
}

TEST(RuntimeIcons, EveryNameAndNumberGivesItsOwnPicture) {
  ASSERT_EQ(RuntimeIconNames().size(), 21u);
  std::set<std::vector<uint32_t>> seen;
  for (size_t i = 0; i < RuntimeIconNames().size(); ++i) {
    auto icon = RuntimeIcon(RuntimeIconNames()[i]);
    ASSERT_TRUE(icon) << RuntimeIconNames()[i];
    EXPECT_EQ(icon->picture.width, 32);
    EXPECT_EQ(icon->picture.height, 32);
    EXPECT_EQ(icon->picture.pixels.size(), 32u * 32u);
    // not blank: at least two colours where it is drawn
    std::set<uint32_t> colours;
    for (size_t p = 0; p < icon->mask.size(); ++p) {
      if (!icon->mask[p]) colours.insert(icon->picture.pixels[p]);
    }
    EXPECT_GE(colours.size(), 2u) << RuntimeIconNames()[i];
    EXPECT_TRUE(seen.insert(icon->picture.pixels).second) << RuntimeIconNames()[i];
    EXPECT_EQ(RuntimeIconByNumber(static_cast<int32_t>(i + 1))->picture.pixels, icon->picture.pixels);
  }
  EXPECT_EQ(RuntimeIconNames()[0], "A");
  EXPECT_EQ(RuntimeIconNames()[20], "WINDOWS");
  EXPECT_EQ(RuntimeIcon("baum")->picture.pixels, RuntimeIcon("BAUM")->picture.pixels);
  for (const char* unknown : {"", "BAUME", "MÜLL"}) EXPECT_FALSE(RuntimeIcon(unknown)) << unknown;
  for (int32_t number : {0, 22, -1}) EXPECT_FALSE(RuntimeIconByNumber(number));
}

TEST(RuntimeIcons, SystemIconsAndPointers) {
  std::set<std::vector<uint32_t>> seen;
  for (int32_t n = 0; n < 5; ++n) {
    auto icon = SystemIcon(n);
    ASSERT_TRUE(icon) << n;
    EXPECT_EQ(icon->picture.width, 32);
    EXPECT_TRUE(seen.insert(icon->picture.pixels).second) << n;
  }
  EXPECT_FALSE(SystemIcon(5));
  EXPECT_FALSE(SystemIcon(-1));
  for (const char* name : {"drucker", "GROESSE", "Schieben"}) {
    auto pointer = RuntimePointer(name);
    ASSERT_TRUE(pointer) << name;
    EXPECT_EQ(pointer->picture.width, 32);
    // the hot spot lies on a drawn pixel
    ASSERT_LT(pointer->hot_x, 32);
    ASSERT_LT(pointer->hot_y, 32);
    EXPECT_EQ(pointer->mask[static_cast<size_t>(pointer->hot_y) * 32 + pointer->hot_x], 0) << name;
  }
  EXPECT_FALSE(RuntimePointer("A"));
}

}  // namespace
}  // namespace morven::platform
