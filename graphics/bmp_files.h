#pragma once
// BMP files as programs read and write them, in the program's file names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/pictures/pixel_picture.h"

namespace morven {

// The whole of a picture file (a program's file name), or nothing when it cannot be
// read or is larger than max_bytes (such a file is not read at all).
std::optional<std::string> ReadPictureFile(std::string_view program_name, int64_t max_bytes);

struct LoadedBmp {
  uint32_t bitmap;  // a bitmap object holding the picture
  int32_t colours;  // 2 to the power of the file's bits per pixel (low five bits)
};

// Reads a BMP file into a new bitmap; nothing when the file cannot be opened or is no
// BMP file with a 40-byte header and pixels the reader can decode.
std::optional<LoadedBmp> LoadBmpFile(std::string_view program_name);

// Writes a picture as a BMP file of the display's depth. False when the file cannot be
// created or written (a created file stays, possibly empty).
bool SaveBmpFile(std::string_view program_name, const platform::PixelPicture& picture);

}  // namespace morven
