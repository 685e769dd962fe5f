// The WAV file back end: the timeline mixed into one 16-bit stereo file at 44.1 kHz.
// The file's time 0 is the first sound of the run; the sound up to the runtime's
// clock is written whenever the clock is read for a sound or a wait.
#include <algorithm>
#include <vector>

#include "platform/audio/backends/audio_backend.h"
#include "platform/audio/files/sndfile_api.h"
#include "platform/posix/host/clock.h"
#include "platform/posix/host/diagnostics.h"

namespace morven::platform::audio {
namespace {

// A file never grows beyond an hour: a program that waits for days under the virtual
// clock must not fill the disk.
constexpr uint64_t kMaxFileFrames = uint64_t{3600} * kMixRate;
// After the last statement, sounds still playing are written to their end (looping
// clips and held notes for this long at most).
constexpr uint64_t kTailFrames = kMixRate;
constexpr size_t kBlockFrames = 1024;

class WavBackend : public MixingBackend {
 public:
  WavBackend(const sndfile::EntryPoints& sf, sndfile::File* file, std::unique_ptr<Synthesizer> synthesizer,
             uint32_t origin)
      : MixingBackend(std::move(synthesizer)), sf_(sf), file_(file), origin_(origin) {}
  ~WavBackend() override { Close(); }

  void Advance(uint32_t tick) override {
    std::lock_guard<std::mutex> hold(lock_);
    uint64_t target = FramesOfMilliseconds(static_cast<uint32_t>(tick - origin_));
    // The clock wraps after 49 days; a target behind the file is no step back.
    if (target > written_) WriteUpTo(target);
  }

  void Close() override {
    std::lock_guard<std::mutex> hold(lock_);
    if (file_ == nullptr) return;
    // Finite sounds are written to their end, the rest (and the synthesizer's release)
    // for the tail.
    uint64_t tail_end = written_ + kTailFrames;
    while (mixer_.HasFiniteVoices() && written_ < kMaxFileFrames) WriteUpTo(written_ + kBlockFrames);
    WriteUpTo(std::max(written_, tail_end));
    mixer_.StopAll();
    sf_.sf_close(file_);
    file_ = nullptr;
  }

 private:
  void WriteUpTo(uint64_t target) {
    target = std::min(target, kMaxFileFrames);
    std::vector<float> left(kBlockFrames), right(kBlockFrames), interleaved(kBlockFrames * 2);
    while (written_ < target && file_ != nullptr) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(kBlockFrames, target - written_));
      mixer_.Render(left.data(), right.data(), n);
      for (size_t i = 0; i < n; ++i) {
        interleaved[i * 2] = std::clamp(left[i], -1.0f, 1.0f);
        interleaved[i * 2 + 1] = std::clamp(right[i], -1.0f, 1.0f);
      }
      const auto count = static_cast<sndfile::Count>(n);
      if (sf_.sf_writef_float(file_, interleaved.data(), count) != count) {
        Diagnose("writing the sound file failed: %s", sf_.sf_strerror(file_));
        sf_.sf_close(file_);
        file_ = nullptr;
        return;
      }
      written_ += n;
    }
  }

  const sndfile::EntryPoints& sf_;
  sndfile::File* file_;
  uint32_t origin_;       // the tick count at the file's first sample
  uint64_t written_ = 0;  // frames in the file
};

}  // namespace

std::unique_ptr<AudioBackend> OpenWavBackend(const std::string& path, std::unique_ptr<Synthesizer> synthesizer,
                                             std::string& problem) {
  std::string missing;  // named in the first sound's note already
  const sndfile::EntryPoints* sf = sndfile::Library(missing);
  if (sf == nullptr) {
    problem = "the sound file " + path + " needs libsndfile";
    return nullptr;
  }
  sndfile::Info info{};
  info.samplerate = kMixRate;
  info.channels = 2;
  info.format = sndfile::kFormatWav | sndfile::kFormatPcm16;
  sndfile::File* file = sf->sf_open(path.c_str(), sndfile::kWrite, &info);
  if (file == nullptr) {
    problem = "cannot write the sound file " + path + " (" + sf->sf_strerror(nullptr) + ")";
    return nullptr;
  }
  return std::make_unique<WavBackend>(*sf, file, std::move(synthesizer), TickCount());
}

}  // namespace morven::platform::audio
