#pragma once
// The state of the sound commands: the music settings of tunes and the MCI error code.
// Both live for the whole run.
#include <cstdint>

namespace morven {

// The settings the tune commands change; a tune starts where the last one left them.
struct MusicState {
  int32_t tempo = 120;   // quarter notes per minute
  int32_t volume = 100;  // note velocity; above 127 a note is played with 127
  int32_t length = 4;    // default note length as a fraction of a whole note (4 = quarter)
  int32_t octave = 4;    // index into the octave table; outside 0..6 notes are silent
  int32_t channel = 0;   // MIDI channel 0..15
  char mode = 'N';       // articulation: L legato, N normal, S staccato; any other letter plays nothing
};

extern MusicState Music;

// The error code of the last MCI command string (0 for success); system variable 0x8D.
extern int32_t MciError;

}  // namespace morven
