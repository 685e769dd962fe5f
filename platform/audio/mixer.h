#pragma once
// The mixer: the voices that sound at the moment (tones, wave clips, MIDI file
// sequences) and the synthesizer, rendered together into stereo blocks. It is not
// locked: the back end that owns it keeps the interpreter and an audio thread apart.
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/files/midi_file.h"
#include "platform/audio/synthesizer.h"

namespace morven::platform::audio {

// What the mixer plays until it ends or is stopped; 0 is no voice.
using VoiceId = int;

class Mixer {
 public:
  explicit Mixer(std::unique_ptr<Synthesizer> synthesizer);
  ~Mixer();

  bool HasSynthesizer() const { return synthesizer_ != nullptr; }

  VoiceId StartTone(uint32_t frequency, uint32_t ms);
  // From `from_ms` to `to_ms` of the clip (to the end when `to_ms` lies past it),
  // again and again when `loop`.
  VoiceId StartClip(std::shared_ptr<const Clip> clip, uint32_t from_ms, uint32_t to_ms, bool loop);
  // The messages of a MIDI file from `from_ms` to `to_ms`, sent to the synthesizer at
  // their times; controller and program settings before `from_ms` are sent at once.
  VoiceId StartSequence(std::shared_ptr<const Sequence> sequence, uint32_t from_ms, uint32_t to_ms);
  // Ends a voice; a sequence's sounding notes are released.
  void Stop(VoiceId voice);
  void StopAll();
  void SendMidi(uint32_t message);

  // Writes the next `frames` samples of every voice and the synthesizer.
  void Render(float* left, float* right, size_t frames);
  // True while a voice other than a looping clip still has something to play.
  bool HasFiniteVoices() const;

 private:
  struct Voice;
  void RenderSynthesizer(float* left, float* right, size_t frames);
  void StopSequenceNotes(Voice& v);

  std::unique_ptr<Synthesizer> synthesizer_;
  std::vector<Voice> voices_;
  VoiceId next_id_ = 1;
};

}  // namespace morven::platform::audio
