#pragma once
// The part of FluidSynth's C interface (libfluidsynth 2) the runtime uses: the settings,
// the synthesizer and the audio driver, with the types and constants of FluidSynth's
// public API reference written down here (its header is not included). The library is
// loaded at the first sound that needs the synthesizer or the host's output, not with
// the program.
#include <string>

namespace morven::platform::audio::fluid {

// The library's objects, only ever handled through pointers.
struct Settings;
struct Synth;
struct AudioDriver;

constexpr int kOk = 0;       // FLUID_OK
constexpr int kFailed = -1;  // FLUID_FAILED

// The log levels, FLUID_PANIC to FLUID_DBG.
constexpr int kLogLevels[] = {0, 1, 2, 3, 4};

// The audio driver's callback: `len` frames into the `nout` output buffers (and the
// `nfx` effect buffers).
using AudioFunction = int (*)(void* data, int len, int nfx, float* fx[], int nout, float* out[]);
using LogFunction = void (*)(int level, const char* message, void* data);

// The entry points, taken from the library by these names.
struct EntryPoints {
  Settings* (*new_fluid_settings)();
  void (*delete_fluid_settings)(Settings* settings);
  int (*fluid_settings_setnum)(Settings* settings, const char* name, double value);
  int (*fluid_settings_setint)(Settings* settings, const char* name, int value);
  int (*fluid_settings_setstr)(Settings* settings, const char* name, const char* value);
  LogFunction (*fluid_set_log_function)(int level, LogFunction function, void* data);

  Synth* (*new_fluid_synth)(Settings* settings);
  void (*delete_fluid_synth)(Synth* synth);
  int (*fluid_synth_sfload)(Synth* synth, const char* file, int reset_presets);
  int (*fluid_synth_noteon)(Synth* synth, int channel, int key, int velocity);
  int (*fluid_synth_noteoff)(Synth* synth, int channel, int key);
  int (*fluid_synth_key_pressure)(Synth* synth, int channel, int key, int value);
  int (*fluid_synth_cc)(Synth* synth, int channel, int number, int value);
  int (*fluid_synth_program_change)(Synth* synth, int channel, int program);
  int (*fluid_synth_channel_pressure)(Synth* synth, int channel, int value);
  int (*fluid_synth_pitch_bend)(Synth* synth, int channel, int value);
  int (*fluid_synth_write_float)(Synth* synth, int len, void* left, int left_offset, int left_increment, void* right,
                                 int right_offset, int right_increment);

  AudioDriver* (*new_fluid_audio_driver2)(Settings* settings, AudioFunction function, void* data);
  void (*delete_fluid_audio_driver)(AudioDriver* driver);
};

// The library's file, by its Debian package libfluidsynth3.
constexpr char kLibraryFile[] = "libfluidsynth.so.3";

// The entry points, the library loaded at the first call (its own log silenced: the
// runtime says in one note what is missing). Nothing when it cannot be loaded; then
// `problem` says so ("FluidSynth cannot be loaded: REASON").
const EntryPoints* Library(std::string& problem);

}  // namespace morven::platform::audio::fluid
