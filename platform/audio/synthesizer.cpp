#include "platform/audio/synthesizer.h"

#include <fluidsynth.h>

#include "platform/audio/clip.h"

namespace morven::platform::audio {
namespace {

// FluidSynth's own messages would go to standard error; the runtime writes its one
// note about a missing font or device itself.
void QuietLog(int, const char*, void*) {}

void SilenceFluidSynthLog() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, QuietLog, nullptr);
}

}  // namespace

struct Synthesizer::Parts {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Parts() {
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
};

Synthesizer::Synthesizer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
Synthesizer::~Synthesizer() = default;

std::unique_ptr<Synthesizer> Synthesizer::Create(const std::string& sound_font, std::string& problem) {
  SilenceFluidSynthLog();
  auto parts = std::make_unique<Parts>();
  parts->settings = new_fluid_settings();
  if (parts->settings == nullptr) {
    problem = "FluidSynth cannot start";
    return nullptr;
  }
  fluid_settings_setnum(parts->settings, "synth.sample-rate", kMixRate);
  // The default gain suits a whole orchestra; single notes of a tune would be faint.
  fluid_settings_setnum(parts->settings, "synth.gain", 0.6);
  // The interpreter and the host's audio thread both reach the synthesizer.
  fluid_settings_setint(parts->settings, "synth.threadsafe-api", 1);
  parts->synth = new_fluid_synth(parts->settings);
  if (parts->synth == nullptr) {
    problem = "FluidSynth cannot start";
    return nullptr;
  }
  if (fluid_synth_sfload(parts->synth, sound_font.c_str(), 1) == FLUID_FAILED) {
    problem = "no General MIDI sound font at " + sound_font;
    return nullptr;
  }
  return std::unique_ptr<Synthesizer>(new Synthesizer(std::move(parts)));
}

void Synthesizer::Send(uint32_t message) {
  const int status = message & 0xFF;
  const int channel = status & 0x0F;
  const int data1 = (message >> 8) & 0x7F;
  const int data2 = (message >> 16) & 0x7F;
  fluid_synth_t* s = parts_->synth;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, channel, data1); break;
    case 0x90:
      if (data2 == 0) fluid_synth_noteoff(s, channel, data1);
      else fluid_synth_noteon(s, channel, data1, data2);
      break;
    case 0xA0: fluid_synth_key_pressure(s, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(s, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(s, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(s, channel, data1); break;
    case 0xE0: fluid_synth_pitch_bend(s, channel, data1 | data2 << 7); break;
    default: break;  // not a channel message: the mapper passes nothing else on
  }
}

void Synthesizer::Render(float* left, float* right, size_t frames) {
  fluid_synth_write_float(parts_->synth, static_cast<int>(frames), left, 0, 1, right, 0, 1);
}

}  // namespace morven::platform::audio
