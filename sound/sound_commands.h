#pragma once
// The sound commands and the MCI function.
namespace morven {

void BeepCommand();      // 0xBD: the default system sound
void ToneCommand();      // 0xE3: a tone of a frequency and a duration
void PlayWaveCommand();  // 0x9C: a wave file with flags
void PlayTuneCommand();  // 0xF2: a tune in the music language
// 0xE4, the chord, is in chord.h.

}  // namespace morven
