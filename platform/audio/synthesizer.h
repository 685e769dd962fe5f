#pragma once
// The General MIDI synthesizer behind the MIDI mapper: FluidSynth with a sound font,
// rendering at the mixing rate. The only file that drives FluidSynth's synthesizer.
#include <cstdint>
#include <memory>
#include <string>

namespace morven::platform::audio {

class Synthesizer {
 public:
  // Nothing (and the reason in `problem`) when FluidSynth cannot be loaded or cannot
  // load the sound font.
  static std::unique_ptr<Synthesizer> Create(const std::string& sound_font, std::string& problem);
  ~Synthesizer();

  // A MIDI short message: status in the low byte, then the two data bytes.
  void Send(uint32_t message);
  // Writes (not adds) `frames` samples to each side.
  void Render(float* left, float* right, size_t frames);

 private:
  struct Parts;
  explicit Synthesizer(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace morven::platform::audio
