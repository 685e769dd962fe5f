#pragma once
// Wave files for sndPlaySound and the MCI waveaudio device, read with libsndfile from
// bytes in memory (so that damaged and hostile files are only ever bytes).
#include <optional>
#include <string_view>

#include "platform/audio/clip.h"

namespace morven::platform::audio {

// Files larger than this are not read (a sound of several hours).
constexpr size_t kMaxWaveFileBytes = 256u << 20;

// The sound of a wave file: its length and, when `with_samples`, its samples converted
// to stereo at the mixing rate (more channels: the first two; one: on both sides).
// Nothing when the bytes are not a sound file libsndfile reads, or libsndfile cannot
// be loaded (the run's first sound notes that).
std::optional<Clip> DecodeWave(std::string_view bytes, bool with_samples);

}  // namespace morven::platform::audio
