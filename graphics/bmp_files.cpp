// BMP files through the host mapping: read whole (within a bound) and decoded, or
// encoded in the display's depth and written.
#include "graphics/bmp_files.h"

#include <cstring>
#include <span>
#include <string>

#include "platform/gdi/drawing.h"
#include "platform/gdi/pictures/bmp_file.h"
#include "platform/posix/files/file_io.h"
#include "platform/posix/files/host_files.h"
#include "platform/user/windows/window.h"

namespace morven {
namespace {

// A BMP file larger than this is refused without reading it (a 16384 x 16384 picture
// of 32 bits fits).
constexpr int64_t kMaxBmpFileBytes = int64_t{1} << 30;

// The depth written: 24 bits for displays of more than 8, else 8 with a palette.
int BitsForDisplay() { return platform::DisplayBitsPerPixel() > 8 ? 24 : 8; }

}  // namespace

std::optional<std::string> ReadPictureFile(std::string_view program_name, int64_t max_bytes) {
  std::string path = platform::HostPath(program_name);
  platform::FileInfo info;
  if (!platform::GetFileInfo(path, info) || info.size > max_bytes) return std::nullopt;
  std::string data;
  if (platform::ReadFileFrom(path, 0, data) != platform::ReadStatus::Ok) return std::nullopt;
  return data;
}

std::optional<LoadedBmp> LoadBmpFile(std::string_view program_name) {
  std::optional<std::string> data = ReadPictureFile(program_name, kMaxBmpFileBytes);
  if (!data) return std::nullopt;
  auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data->data()), data->size());
  std::optional<platform::DecodedBmp> decoded = platform::DecodeBmp(bytes);
  if (!decoded) return std::nullopt;
  int32_t colours = int32_t{1} << (decoded->bits_per_pixel & 31);
  return LoadedBmp{platform::CreateBitmapFromPixels(decoded->picture), colours};
}

bool SaveBmpFile(std::string_view program_name, const platform::PixelPicture& picture) {
  std::vector<uint8_t> bytes = platform::EncodeBmp(picture, BitsForDisplay());
  platform::File file;
  if (file.Open(platform::HostPath(program_name), platform::Access::Write, true, true) != 0) return false;
  if (bytes.empty()) return false;
  size_t put = 0;
  return file.Write(bytes.data(), bytes.size(), put) == 0 && put == bytes.size() && file.Close() == 0;
}

}  // namespace morven
