// Fuzz target: the wave file reader (libsndfile over bytes in memory, the checks of
// rate and channels, the conversion to stereo at the mixing rate).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto clip = morven::platform::audio::DecodeWave(bytes, true);
  // The samples are whole stereo frames, and the stated length never exceeds what a
  // 20-minute cut allows.
  if (clip && (clip->samples.size() % 2 != 0 || clip->length_ms > 20u * 60u * 1000u)) __builtin_trap();
  morven::platform::audio::DecodeWave(bytes, false);
  return 0;
}
