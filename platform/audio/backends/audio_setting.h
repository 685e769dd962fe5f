#pragma once
// Where sounds go (MORVEN_AUDIO) and which General MIDI sound font the synthesizer
// loads (MORVEN_SOUNDFONT). Read once, at the first sound of a run.
#include <string>

namespace morven::platform::audio {

enum class BackendKind {
  None,     // silence; the timing is kept on the runtime's clock
  WavFile,  // everything mixed into one 44.1 kHz WAV file
  Host,     // the host's audio output
};

struct AudioSetting {
  BackendKind kind = BackendKind::None;
  std::string wav_path;    // host path of the WAV file (WavFile only)
  std::string sound_font;  // host path of the sound font
};

// MORVEN_AUDIO: "none", "default" or "wav:PATH" (relative to the start directory);
// unset: "none" when headless, else "default". A value that is none of these is noted
// on standard error and means "none".
AudioSetting ReadAudioSetting();

// True when the file starts like a SoundFont 2 file ("RIFF" .... "sfbk").
bool LooksLikeSoundFont(const std::string& host_path);

}  // namespace morven::platform::audio
