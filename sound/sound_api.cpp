/*
 * Adapts the Windows library sound calls to the runtime's audio platform, MCI layer and clock,
 * mostly by passing arguments straight through.
 */
#include "sound/sound_api.h"

#include "platform/audio/sound_timeline.h"
#include "platform/posix/host/clock.h"
#include "platform/user/windows/window.h"
#include "sound/mci.h"
#include "sound/mci_errors.h"

namespace morven::sound {

namespace audio = platform::audio;

// A sound in memory is refused before anything plays. Of the remaining flags only async, no
// default, loop and no stop reach PlayWave; any other bit is dropped.
bool PlaySoundFile(std::string_view program_name, uint32_t flags) {
  if ((flags & audio::kSndMemory) != 0) return false;
  return audio::PlayWave(program_name,
                         flags & (audio::kSndAsync | audio::kSndNoDefault | audio::kSndLoop | audio::kSndNoStop));
}

bool PlayTone(uint32_t frequency, uint32_t ms) { return audio::Tone(frequency, ms); }

void PlayDefaultSound() { platform::MessageBeep(); }

void SendMidiShortMessage(uint32_t message) { audio::SendMidi(message); }

int MidiOutputCount() { return audio::MidiOutputCount(); }

uint32_t SendMciString(std::string_view command, std::string& result) { return SendMciCommand(command, result); }

// On an unknown code the caller's string is left unchanged.
bool MciErrorString(uint32_t error, std::string& text) {
  std::string_view found;
  if (!MciErrorText(error, found)) return false;
  text = found;
  return true;
}

uint32_t TimeGetTime() { return platform::TickCount(); }

}  // namespace morven::sound
