/*
 * Resolves the FluidSynth functions the runtime calls, by name, into one shared EntryPoints record
 * at the first call to Library. At that first successful load, every FluidSynth log level is
 * routed to a handler that drops the message.
 */
#include "platform/audio/fluidsynth_api.h"

#include "platform/posix/process/dynamic_library.h"

namespace morven::platform::audio::fluid {
namespace {

using E = EntryPoints;

// Each entry pairs an exported symbol with the EntryPoints member it fills, as in the libsndfile
// table.
constexpr EntryPointName<E> kEntryPointNames[] = {
    {"new_fluid_settings", TakeEntryPoint<&E::new_fluid_settings>},
    {"delete_fluid_settings", TakeEntryPoint<&E::delete_fluid_settings>},
    {"fluid_settings_setnum", TakeEntryPoint<&E::fluid_settings_setnum>},
    {"fluid_settings_setint", TakeEntryPoint<&E::fluid_settings_setint>},
    {"fluid_settings_setstr", TakeEntryPoint<&E::fluid_settings_setstr>},
    {"fluid_set_log_function", TakeEntryPoint<&E::fluid_set_log_function>},
    {"new_fluid_synth", TakeEntryPoint<&E::new_fluid_synth>},
    {"delete_fluid_synth", TakeEntryPoint<&E::delete_fluid_synth>},
    {"fluid_synth_sfload", TakeEntryPoint<&E::fluid_synth_sfload>},
    {"fluid_synth_noteon", TakeEntryPoint<&E::fluid_synth_noteon>},
    {"fluid_synth_noteoff", TakeEntryPoint<&E::fluid_synth_noteoff>},
    {"fluid_synth_key_pressure", TakeEntryPoint<&E::fluid_synth_key_pressure>},
    {"fluid_synth_cc", TakeEntryPoint<&E::fluid_synth_cc>},
    {"fluid_synth_program_change", TakeEntryPoint<&E::fluid_synth_program_change>},
    {"fluid_synth_channel_pressure", TakeEntryPoint<&E::fluid_synth_channel_pressure>},
    {"fluid_synth_pitch_bend", TakeEntryPoint<&E::fluid_synth_pitch_bend>},
    {"fluid_synth_write_float", TakeEntryPoint<&E::fluid_synth_write_float>},
    {"new_fluid_audio_driver2", TakeEntryPoint<&E::new_fluid_audio_driver2>},
    {"delete_fluid_audio_driver", TakeEntryPoint<&E::delete_fluid_audio_driver>},
};

// FluidSynth's own messages would go to standard error; the runtime writes its one
// note about a missing font or device itself.
void QuietLog(int, const char*, void*) {}

}  // namespace

const EntryPoints* Library(std::string& problem) {
  // Never destroyed: its entry points may be called until the process ends.
  static auto& library = *new LibraryOnFirstUse<EntryPoints>(kLibraryFile, kEntryPointNames);
  // The lambda runs once, as a function-local static, so the log handlers are installed a single
  // time; if that first load fails, `points` stays null for every later call as well.
  static const EntryPoints* const points = [] {
    const EntryPoints* loaded = library.Get();
    if (loaded != nullptr)
      for (int level : kLogLevels) loaded->fluid_set_log_function(level, QuietLog, nullptr);
    return loaded;
  }();
  // Only on failure is `problem` written, with the loader's reason read afresh on each such call.
  if (points == nullptr) problem = "FluidSynth cannot be loaded: " + library.Failure();
  return points;
}

}  // namespace morven::platform::audio::fluid
