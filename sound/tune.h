#pragma once
// The little music language of the tune command: a tune text becomes the steps it
// plays. Parsing changes the music settings as the text asks; playing the steps is
// the command's (sound_commands.cpp).
//
//   <  >          octave down, up
//   A..G          a note: then # or + (sharp) or - (flat), a length, a dot
//   P             a pause: then a length, a dot
//   I n  K n      program change to instrument n; channel n (outside 0..15: 0)
//   L n  O n      default length; octave
//   T n  V n      tempo; volume
//   M x           articulation mode x
//   anything else is ignored; blanks are removed first, letters compare in upper case.
#include <cstdint>
#include <string_view>
#include <vector>

#include "sound/sound_state.h"

namespace morven {

enum class TuneStepKind { Note, Pause, ProgramChange };

struct TuneStep {
  TuneStepKind kind;
  int32_t duration_ms = 0;  // note and pause: the whole time of the step
  char mode = 'N';          // note: articulation
  bool sounds = false;      // note: false for note numbers of 0 or less and octaves outside the table
  uint32_t on = 0;          // note: the note-on message; program change: its message
  uint32_t off = 0;         // note: the note-off message
};

std::vector<TuneStep> ParseTune(std::string_view tune, MusicState& music);

// 240000 / tempo / length in milliseconds, rounded as the runtime's reals are; a dot
// adds half of it; truncated. 0 when tempo × length is not above 0.
int32_t NoteDuration(int32_t tempo, int32_t length, bool dotted);

// MIDI short messages as the mapper takes them.
uint32_t NoteOnMessage(int32_t channel, int32_t note, int32_t velocity);
uint32_t NoteOffMessage(int32_t channel, int32_t note);
uint32_t ProgramChangeMessage(int32_t channel, int32_t instrument);

}  // namespace morven
