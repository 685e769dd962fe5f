// Fuzz target: the wave file reader (libsndfile over bytes in memory, the checks of
// rate and channels, the conversion to stereo at the mixing rate).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/files/sndfile_api.h"
#include "platform/audio/files/wave_reader.h"

// Without libsndfile every input would be "not a sound file": a run that tests nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string problem;
  if (morven::platform::audio::sndfile::Library(problem) == nullptr) {
    std::fprintf(stderr, "wave_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto clip = morven::platform::audio::DecodeWave(bytes, true);
  // The samples are whole stereo frames, and the stated length never exceeds what a
  // 20-minute cut allows.
  if (clip && (clip->samples.size() % 2 != 0 || clip->length_ms > 20u * 60u * 1000u)) __builtin_trap();
  morven::platform::audio::DecodeWave(bytes, false);
  return 0;
}
