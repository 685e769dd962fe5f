#pragma once
// A back end plays the sound timeline: silence, a WAV file, or the host's output.
// The timeline (sound_timeline.cpp) keeps the time; a back end only sounds.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/backends/audio_setting.h"
#include "platform/audio/mixer.h"

namespace morven::platform::audio {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Whether sounds are heard (or written): a silent back end needs no samples.
  virtual bool Sounds() const { return false; }
  // Whether MIDI messages reach a synthesizer.
  virtual bool HasSynthesizer() const { return false; }
  // The runtime's clock reached `tick`: a file back end writes the sound up to it.
  virtual void Advance(uint32_t tick) {}

  virtual VoiceId StartTone(uint32_t frequency, uint32_t ms) { return 0; }
  virtual VoiceId StartClip(std::shared_ptr<const Clip> clip, uint32_t from_ms, uint32_t to_ms, bool loop) { return 0; }
  virtual VoiceId StartSequence(std::shared_ptr<const Sequence> sequence, uint32_t from_ms, uint32_t to_ms) {
    return 0;
  }
  virtual void Stop(VoiceId voice) {}
  virtual void SendMidi(uint32_t message) {}
  // The end of the run: every sound stops; a file is completed.
  virtual void Close() {}
};

// The back ends that mix: a mixer behind a lock, since the host's output renders on
// an audio thread of its own.
class MixingBackend : public AudioBackend {
 public:
  explicit MixingBackend(std::unique_ptr<Synthesizer> synthesizer) : mixer_(std::move(synthesizer)) {}
  bool Sounds() const override { return true; }
  bool HasSynthesizer() const override { return mixer_.HasSynthesizer(); }
  VoiceId StartTone(uint32_t frequency, uint32_t ms) override;
  VoiceId StartClip(std::shared_ptr<const Clip> clip, uint32_t from_ms, uint32_t to_ms, bool loop) override;
  VoiceId StartSequence(std::shared_ptr<const Sequence> sequence, uint32_t from_ms, uint32_t to_ms) override;
  void Stop(VoiceId voice) override;
  void SendMidi(uint32_t message) override;

 protected:
  std::mutex lock_;
  Mixer mixer_;
};

// The run's back end, opened at the first sound, its clock moved to now. Inside the
// room only: the rest of the runtime goes through sound_timeline.h and media.h.
AudioBackend& CurrentBackend();

// The back end the setting asks for. What cannot be had (a device, a file, the sound
// font) is described in `problems` (one line for the first sound's note); the back end
// then plays what it can, down to silence.
std::unique_ptr<AudioBackend> OpenBackend(const AudioSetting& setting, std::string& problems);

// The two back ends that sound; nothing (and the reason) when they cannot start.
std::unique_ptr<AudioBackend> OpenWavBackend(const std::string& path, std::unique_ptr<Synthesizer> synthesizer,
                                             std::string& problem);
std::unique_ptr<AudioBackend> OpenHostBackend(std::unique_ptr<Synthesizer> synthesizer, std::string& problem);

}  // namespace morven::platform::audio
