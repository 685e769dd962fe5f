#include "platform/audio/files/wave_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/files/sndfile_api.h"

namespace morven::platform::audio {
namespace {

using sndfile::Count;

// libsndfile reads through these callbacks from the bytes in memory.
struct MemoryFile {
  std::string_view bytes;
  Count position = 0;
};

Count Length(void* data) { return static_cast<Count>(static_cast<MemoryFile*>(data)->bytes.size()); }

Count Seek(Count offset, int whence, void* data) {
  auto* file = static_cast<MemoryFile*>(data);
  Count size = static_cast<Count>(file->bytes.size());
  Count base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? size : 0;
  Count target = base + offset;
  if (target < 0 || target > size) return -1;
  file->position = target;
  return target;
}

Count Read(void* out, Count count, void* data) {
  auto* file = static_cast<MemoryFile*>(data);
  Count left = static_cast<Count>(file->bytes.size()) - file->position;
  Count n = std::clamp<Count>(count, 0, left);
  if (n > 0) std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(n));
  file->position += n;
  return n;
}

Count Write(const void*, Count, void*) { return 0; }
Count Tell(void* data) { return static_cast<MemoryFile*>(data)->position; }

// A sound is cut after 20 minutes: what the mixer holds of it stays below 1 GiB.
constexpr uint64_t kMaxSoundSeconds = 20 * 60;

// The frames of the file as stereo at the file's own rate. The header's frame count
// is only a promise: reading stops at the end of the data.
void ReadStereo(const sndfile::EntryPoints& sf, sndfile::File* file, const sndfile::Info& info,
                std::vector<float>& stereo) {
  const size_t channels = static_cast<size_t>(info.channels);
  const size_t max_frames = static_cast<size_t>(std::min<uint64_t>(
      static_cast<uint64_t>(info.frames), kMaxSoundSeconds * static_cast<uint64_t>(info.samplerate)));
  std::vector<float> block(4096 * channels);
  stereo.clear();
  for (;;) {
    Count got = sf.sf_readf_float(file, block.data(), 4096);
    if (got <= 0) break;
    for (Count f = 0; f < got; ++f) {
      const float* frame = &block[static_cast<size_t>(f) * channels];
      float left = std::isfinite(frame[0]) ? frame[0] : 0.0f;
      float right = channels > 1 && std::isfinite(frame[1]) ? frame[1] : left;
      stereo.push_back(std::clamp(left, -1.0f, 1.0f));
      stereo.push_back(std::clamp(right, -1.0f, 1.0f));
    }
    if (stereo.size() / 2 >= max_frames) break;
  }
  stereo.resize(std::min(stereo.size(), max_frames * 2));
}

// Linear interpolation from the file's rate to the mixing rate.
std::vector<float> Resample(const std::vector<float>& stereo, int rate) {
  if (static_cast<uint32_t>(rate) == kMixRate || stereo.empty()) return stereo;
  const size_t in_frames = stereo.size() / 2;
  const size_t out_frames =
      static_cast<size_t>(static_cast<uint64_t>(in_frames) * kMixRate / static_cast<uint64_t>(rate));
  std::vector<float> out(out_frames * 2);
  const double step = static_cast<double>(rate) / kMixRate;
  for (size_t i = 0; i < out_frames; ++i) {
    double at = static_cast<double>(i) * step;
    size_t k = static_cast<size_t>(at);
    double frac = at - static_cast<double>(k);
    size_t k1 = std::min(k + 1, in_frames - 1);
    for (size_t c = 0; c < 2; ++c)
      out[i * 2 + c] = static_cast<float>(stereo[k * 2 + c] * (1.0 - frac) + stereo[k1 * 2 + c] * frac);
  }
  return out;
}

}  // namespace

std::optional<Clip> DecodeWave(std::string_view bytes, bool with_samples) {
  if (bytes.size() > kMaxWaveFileBytes) return std::nullopt;
  std::string problem;  // the first sound's note names a missing library
  const sndfile::EntryPoints* sf = sndfile::Library(problem);
  if (sf == nullptr) return std::nullopt;
  sndfile::VirtualIo io{Length, Seek, Read, Write, Tell};
  MemoryFile memory{bytes};
  sndfile::Info info{};
  sndfile::File* file = sf->sf_open_virtual(&io, sndfile::kRead, &info, &memory);
  if (file == nullptr) return std::nullopt;
  std::optional<Clip> clip;
  // Rates and channel counts no sound card has are damage, not sound.
  if (info.channels >= 1 && info.channels <= 64 && info.samplerate >= 1000 && info.samplerate <= 384000 &&
      info.frames >= 0) {
    clip.emplace();
    std::vector<float> stereo;
    if (with_samples) ReadStereo(*sf, file, info, stereo);
    // The length is what the file holds: a header may promise more than there is.
    uint64_t frames = with_samples ? stereo.size() / 2 : static_cast<uint64_t>(info.frames);
    clip->length_ms =
        static_cast<uint32_t>(std::min<uint64_t>(frames * 1000 / static_cast<uint64_t>(info.samplerate), 0x7FFFFFFF));
    if (with_samples) clip->samples = Resample(stereo, info.samplerate);
  }
  sf->sf_close(file);
  return clip;
}

}  // namespace morven::platform::audio
