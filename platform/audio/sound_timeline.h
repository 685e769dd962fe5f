#pragma once
// The sound timeline: every sound of a run passes here, in the order the program makes
// it, at the time of the runtime's clock (platform/posix/host/clock.h). Each is logged as
// a "sound" (or "beep") event whatever the back end, then played by the back end
// MORVEN_AUDIO chose. The time a sound takes passes on the runtime's clock, so under
// MORVEN_VIRTUAL_CLOCK a tune takes exactly its time and no more.
//
// The back end opens at the first sound; what it lacks (a device, a sound font) is
// written in one note on standard error then, and the sounds concerned are silent.
#include <cstdint>
#include <string_view>

namespace morven::platform::audio {

// sndPlaySound's flag bits.
constexpr uint32_t kSndAsync = 0x0001;      // return at once, the sound plays on
constexpr uint32_t kSndNoDefault = 0x0002;  // a missing file is silent, not the default sound
constexpr uint32_t kSndMemory = 0x0004;     // the name points to a sound in memory
constexpr uint32_t kSndLoop = 0x0008;       // again and again until the next wave (with kSndAsync)
constexpr uint32_t kSndNoStop = 0x0010;     // fail rather than stop a wave that is playing

// The default system sound (MessageBeep): logged as {"event":"beep"}; returns at once.
void DefaultBeep();

// A tone (Beep): logged as a "tone"; blocks for `ms`. Frequencies outside 37..32767 Hz
// are refused as Windows refuses them: false, nothing sounds and no time passes.
bool Tone(uint32_t frequency, uint32_t ms);

// A wave file (sndPlaySound) by the program's name of it (Windows-1252), with the
// flags above. An empty name stops the wave that plays. A file that cannot be read
// plays the default sound instead unless kSndNoDefault. Without kSndAsync it blocks
// for the sound's length (a loop is then played once). False when nothing was played.
bool PlayWave(std::string_view program_name, uint32_t flags);

// The MIDI outputs there are: the mapper and, when its sound font is there, the
// synthesizer (2); the mapper alone (1) otherwise.
int MidiOutputCount();

// A MIDI short message to the mapper: logged as "midi" with the tick count; sent to the
// synthesizer.
void SendMidi(uint32_t message);

// Waits on the runtime's clock until `ms` have passed since `start_tick` (a tick count
// read before). Window messages are not handled meanwhile; a host signal that asks the
// run to end does end it. Waits longer than 2^31 - 1 ms are cut to that.
void WaitUntil(uint32_t start_tick, int64_t ms);

// Logs an MCI command string and its error code as an "mci" event.
void LogMciCommand(std::string_view program_command, uint32_t error);

// The end of the run: every sound stops, a WAV file is completed.
void StopAllSounds();

}  // namespace morven::platform::audio
