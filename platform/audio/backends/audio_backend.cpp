#include "platform/audio/backends/audio_backend.h"

#include "platform/audio/files/sndfile_api.h"

namespace morven::platform::audio {
namespace {

// Silence. The synthesizer counts as present when its sound font is there, so a
// program behaves alike whether its sounds are heard or not.
class SilentBackend : public AudioBackend {
 public:
  explicit SilentBackend(bool synthesizer) : synthesizer_(synthesizer) {}
  bool HasSynthesizer() const override { return synthesizer_; }

 private:
  bool synthesizer_;
};

void AddProblem(std::string& problems, const std::string& problem) {
  if (problem.empty()) return;
  if (!problems.empty()) problems += "; ";
  problems += problem;
}

}  // namespace

VoiceId MixingBackend::StartTone(uint32_t frequency, uint32_t ms) {
  std::lock_guard<std::mutex> hold(lock_);
  return mixer_.StartTone(frequency, ms);
}

VoiceId MixingBackend::StartClip(std::shared_ptr<const Clip> clip, uint32_t from_ms, uint32_t to_ms, bool loop) {
  std::lock_guard<std::mutex> hold(lock_);
  return mixer_.StartClip(std::move(clip), from_ms, to_ms, loop);
}

VoiceId MixingBackend::StartSequence(std::shared_ptr<const Sequence> sequence, uint32_t from_ms, uint32_t to_ms) {
  std::lock_guard<std::mutex> hold(lock_);
  return mixer_.StartSequence(std::move(sequence), from_ms, to_ms);
}

void MixingBackend::Stop(VoiceId voice) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.Stop(voice);
}

void MixingBackend::SendMidi(uint32_t message) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.SendMidi(message);
}

std::unique_ptr<AudioBackend> OpenBackend(const AudioSetting& setting, std::string& problems) {
  // Every back end reads wave files, the silent one for their length: libsndfile is
  // loaded with the first sound, and its absence is part of that sound's note.
  std::string problem;
  if (sndfile::Library(problem) == nullptr) AddProblem(problems, problem + ": wave files play the default sound");
  problem.clear();
  if (setting.kind == BackendKind::None) {
    bool font = LooksLikeSoundFont(setting.sound_font);
    if (!font) AddProblem(problems, "no General MIDI sound font at " + setting.sound_font + ": MIDI is silent");
    return std::make_unique<SilentBackend>(font);
  }
  std::unique_ptr<Synthesizer> synthesizer = Synthesizer::Create(setting.sound_font, problem);
  if (!synthesizer) AddProblem(problems, problem + ": MIDI is silent");
  const bool synthesizer_loaded = synthesizer != nullptr;
  problem.clear();
  std::unique_ptr<AudioBackend> backend = setting.kind == BackendKind::WavFile
                                              ? OpenWavBackend(setting.wav_path, std::move(synthesizer), problem)
                                              : OpenHostBackend(std::move(synthesizer), problem);
  if (backend) return backend;
  AddProblem(problems, problem + ": sounds are silent, their timing is kept");
  return std::make_unique<SilentBackend>(synthesizer_loaded);
}

}  // namespace morven::platform::audio
