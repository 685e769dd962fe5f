/*
 * Wraps the FluidSynth entry points that fluid::Library provides. Create builds the settings, a
 * synth and a loaded sound font inside a Parts, whose destructor deletes whatever was made when a
 * later step fails. Send decodes a packed MIDI short message into the matching synth call. Render
 * has the synth write stereo floats into separate left and right buffers.
 */
#include "platform/audio/synthesizer.h"

#include "platform/audio/clip.h"
#include "platform/audio/fluidsynth_api.h"

namespace morven::platform::audio {

struct Synthesizer::Parts {
  explicit Parts(const fluid::EntryPoints& library) : fs(library) {}
  // The synth is deleted before the settings it was created from; either pointer is still null
  // when Create stopped early.
  ~Parts() {
    if (synth != nullptr) fs.delete_fluid_synth(synth);
    if (settings != nullptr) fs.delete_fluid_settings(settings);
  }
  // A reference, so the entry point table must outlive the Parts.
  const fluid::EntryPoints& fs;
  fluid::Settings* settings = nullptr;
  fluid::Synth* synth = nullptr;
};

Synthesizer::Synthesizer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
Synthesizer::~Synthesizer() = default;

std::unique_ptr<Synthesizer> Synthesizer::Create(const std::string& sound_font, std::string& problem) {
  const fluid::EntryPoints* fs = fluid::Library(problem);
  if (fs == nullptr) return nullptr;
  auto parts = std::make_unique<Parts>(*fs);
  parts->settings = fs->new_fluid_settings();
  if (parts->settings == nullptr) {
    problem = "FluidSynth cannot start";
    return nullptr;
  }
  // Render pulls frames for the mixer at kMixRate, so the synth must run at that rate for notes to
  // keep their pitch.
  fs->fluid_settings_setnum(parts->settings, "synth.sample-rate", kMixRate);
  // The default gain suits a whole orchestra; single notes of a tune would be faint.
  fs->fluid_settings_setnum(parts->settings, "synth.gain", 0.6);
  // The interpreter and the host's audio thread both reach the synthesizer.
  fs->fluid_settings_setint(parts->settings, "synth.threadsafe-api", 1);
  parts->synth = fs->new_fluid_synth(parts->settings);
  if (parts->synth == nullptr) {
    problem = "FluidSynth cannot start";
    return nullptr;
  }
  if (fs->fluid_synth_sfload(parts->synth, sound_font.c_str(), 1) == fluid::kFailed) {
    problem = "no General MIDI sound font at " + sound_font;
    return nullptr;
  }
  return std::unique_ptr<Synthesizer>(new Synthesizer(std::move(parts)));
}

void Synthesizer::Send(uint32_t message) {
  // Example: 0x007F3C91 is note on (0x90), channel 1, key 0x3C, velocity 0x7F; masking the data
  // bytes with 0x7F drops any set high bit.
  const int status = message & 0xFF;
  const int channel = status & 0x0F;
  const int data1 = (message >> 8) & 0x7F;
  const int data2 = (message >> 16) & 0x7F;
  const fluid::EntryPoints& fs = parts_->fs;
  fluid::Synth* s = parts_->synth;
  switch (status & 0xF0) {
    case 0x80: fs.fluid_synth_noteoff(s, channel, data1); break;
    case 0x90:
      // A note on with velocity 0 is the MIDI form of note off.
      if (data2 == 0) fs.fluid_synth_noteoff(s, channel, data1);
      else fs.fluid_synth_noteon(s, channel, data1, data2);
      break;
    case 0xA0: fs.fluid_synth_key_pressure(s, channel, data1, data2); break;
    case 0xB0: fs.fluid_synth_cc(s, channel, data1, data2); break;
    case 0xC0: fs.fluid_synth_program_change(s, channel, data1); break;
    // Channel pressure carries its value in the first data byte.
    case 0xD0: fs.fluid_synth_channel_pressure(s, channel, data1); break;
    // Pitch bend is 14 bits, with the low 7 in data1: data1 0x00 and data2 0x40 give 8192, the
    // centre.
    case 0xE0: fs.fluid_synth_pitch_bend(s, channel, data1 | data2 << 7); break;
    default: break;  // not a channel message: the mapper passes nothing else on
  }
}

void Synthesizer::Render(float* left, float* right, size_t frames) {
  // Offsets 0 and increments 1: left and right are separate contiguous buffers.
  parts_->fs.fluid_synth_write_float(parts_->synth, static_cast<int>(frames), left, 0, 1, right, 0, 1);
}

}  // namespace morven::platform::audio
