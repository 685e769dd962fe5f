#pragma once
// Sound as the mixer holds it: interleaved stereo float samples at the mixing rate.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morven::platform::audio {

// Every back end mixes at 44.1 kHz; a WAV back end's file has this rate.
constexpr uint32_t kMixRate = 44100;

inline uint64_t FramesOfMilliseconds(uint64_t ms) { return ms * kMixRate / 1000; }

struct Clip {
  std::vector<float> samples;  // left, right, left, right, ...
  uint32_t length_ms = 0;      // the sound's length as its file states it

  size_t Frames() const { return samples.size() / 2; }
};

}  // namespace morven::platform::audio
