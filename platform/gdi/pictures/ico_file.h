#pragma once
// ICO (and CUR) files in memory: how many images they hold and each image as an
// IconPicture. Pure code over byte buffers, as robust as the BMP reader
// (docs/pictures.md).
#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/pictures/pixel_picture.h"

namespace morven::platform {

// The number of images in the file's directory; 0 when it is not an icon or pointer
// file or its directory runs past the end.
int CountIcoImages(std::span<const uint8_t> file);

// Image index (from 0) when it is stored as a bitmap: its colours and AND mask; a
// 32-bit image with an alpha channel is opaque where alpha is 128 or more and
// transparent elsewhere. A pointer file's image carries its hot spot. Images stored as
// PNG, indexes out of range and damaged images give nullopt.
std::optional<IconPicture> DecodeIcoImage(std::span<const uint8_t> file, int index);

// The PNG data of image index when it is stored as PNG (the toolkit decodes those);
// empty otherwise.
std::span<const uint8_t> IcoPngData(std::span<const uint8_t> file, int index);

}  // namespace morven::platform
