#pragma once
// The one entry point of ALSA's library (libasound) the runtime uses, as ALSA's public
// API reference gives it: the handler of the library's error messages. ALSA itself is
// FluidSynth's path to the sound card; it is loaded with FluidSynth's audio driver.
namespace morven::platform::audio::alsa {

// ALSA's error handler: file, line, function, error number, then a printf format.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

struct EntryPoints {
  int (*snd_lib_error_set_handler)(ErrorHandler handler);
};

// The library's file, by its Debian package libasound2.
constexpr char kLibraryFile[] = "libasound.so.2";

// ALSA writes its own complaints (no card, no PCM) to standard error; the runtime says
// in one note of its own what is missing. Loads the library at the first call; without
// it there is nothing to silence.
void SilenceErrorMessages();

}  // namespace morven::platform::audio::alsa
