#pragma once
// The sound services for the Windows library functions programs call by name
// (WINMM's sndPlaySoundA, PlaySoundA, mciSendStringA, mciGetErrorStringA, timeGetTime,
// midiOutShortMsg; USER32's MessageBeep; KERNEL32's Beep). Each does what the
// runtime's own sound commands do, on the same timeline and with the same log events;
// docs/sound.md describes them.
#include <cstdint>
#include <string>
#include <string_view>

namespace morven::sound {

// sndPlaySoundA: a wave file by the program's name (Windows-1252) and the SND_ flags
// 0x01 async, 0x02 no default, 0x08 loop, 0x10 no stop (other bits are ignored; a
// sound in memory, 0x04, cannot be played and returns false). An empty name stops the
// playing wave. True when a sound was played (or stopped).
bool PlaySoundFile(std::string_view program_name, uint32_t flags);

// Beep: a tone; blocks for `ms`. False for frequencies outside 37..32767 Hz.
bool PlayTone(uint32_t frequency, uint32_t ms);

// MessageBeep: every type sounds the default system sound.
void PlayDefaultSound();

// midiOutShortMsg on the MIDI mapper.
void SendMidiShortMessage(uint32_t message);

// The MIDI output devices (midiOutGetNumDevs as the chord command counts them).
int MidiOutputCount();

// mciSendStringA: the error code (0 for success) and the returned text. MciError, the
// runtime's system variable, is not changed: only the MCI function sets it.
uint32_t SendMciString(std::string_view command, std::string& result);

// mciGetErrorStringA: the text of an error code; false for a code that is no MCI error.
bool MciErrorString(uint32_t error, std::string& text);

// timeGetTime: milliseconds on the runtime's clock (the virtual one when it is used).
uint32_t TimeGetTime();

}  // namespace morven::sound
