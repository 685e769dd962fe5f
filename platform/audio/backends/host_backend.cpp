// The host's audio output: FluidSynth's audio driver (PulseAudio or ALSA, whichever
// the host has) pulls the mixer's blocks on its own thread.
#include <algorithm>
#include <vector>

#include "platform/audio/backends/alsa_api.h"
#include "platform/audio/backends/audio_backend.h"
#include "platform/audio/fluidsynth_api.h"

namespace morven::platform::audio {
namespace {

class HostBackend : public MixingBackend {
 public:
  explicit HostBackend(std::unique_ptr<Synthesizer> synthesizer) : MixingBackend(std::move(synthesizer)) {}
  ~HostBackend() override { Close(); }

  bool Start(std::string& problem) {
    std::string missing;  // named in the first sound's note already, for the synthesizer
    fs_ = fluid::Library(missing);
    if (fs_ == nullptr) {
      problem = "the host's output needs FluidSynth";
      return false;
    }
    settings_ = fs_->new_fluid_settings();
    if (settings_ == nullptr) {
      problem = "FluidSynth cannot start";
      return false;
    }
    fs_->fluid_settings_setnum(settings_, "synth.sample-rate", kMixRate);
    fs_->fluid_settings_setint(settings_, "audio.period-size", 512);
    alsa::SilenceErrorMessages();
    // PulseAudio (or PipeWire's server for it) where a desktop runs one, else ALSA.
    for (const char* name : {"pulseaudio", "alsa"}) {
      if (fs_->fluid_settings_setstr(settings_, "audio.driver", name) != fluid::kOk) continue;
      driver_ = fs_->new_fluid_audio_driver2(settings_, &HostBackend::Fill, this);
      if (driver_ != nullptr) break;
    }
    if (driver_ == nullptr) {
      problem = "no audio output device";
      return false;
    }
    return true;
  }

  void Close() override {
    if (driver_ != nullptr) fs_->delete_fluid_audio_driver(driver_);
    driver_ = nullptr;
    if (settings_ != nullptr) fs_->delete_fluid_settings(settings_);
    settings_ = nullptr;
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.StopAll();
  }

 private:
  // The driver's callback: the first two outputs are the left and right channel.
  static int Fill(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
    auto* self = static_cast<HostBackend*>(data);
    const size_t frames = static_cast<size_t>(len);
    for (int i = 0; i < nfx; ++i)
      if (fx[i] != nullptr) std::fill(fx[i], fx[i] + frames, 0.0f);
    self->left_.resize(frames);
    self->right_.resize(frames);
    {
      std::lock_guard<std::mutex> hold(self->lock_);
      self->mixer_.Render(self->left_.data(), self->right_.data(), frames);
    }
    for (int i = 0; i < nout; ++i) {
      if (out[i] == nullptr) continue;
      const std::vector<float>& side = i % 2 == 0 ? self->left_ : self->right_;
      for (size_t f = 0; f < frames; ++f) out[i][f] = std::clamp(side[f], -1.0f, 1.0f);
    }
    return fluid::kOk;
  }

  const fluid::EntryPoints* fs_ = nullptr;
  fluid::Settings* settings_ = nullptr;
  fluid::AudioDriver* driver_ = nullptr;
  std::vector<float> left_, right_;  // the audio thread's blocks
};

}  // namespace

std::unique_ptr<AudioBackend> OpenHostBackend(std::unique_ptr<Synthesizer> synthesizer, std::string& problem) {
  auto backend = std::make_unique<HostBackend>(std::move(synthesizer));
  if (!backend->Start(problem)) return nullptr;
  return backend;
}

}  // namespace morven::platform::audio
