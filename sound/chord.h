#pragma once
// The chord command: up to 16 notes at once, one per MIDI channel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morven {

// The channel of the chord's value number j (from 0): j itself, except that 3 and 9
// change places (the fourth value sounds on General MIDI's percussion channel).
int32_t ChordChannel(size_t j);

// How long the chord's notes sound for the values a and d (milliseconds, 64 bits:
// d may be any long): e + d × (e div 2) with e = 2000 div a; for a ≤ 0 the notes are
// not released.
int64_t ChordDuration(int32_t a, int32_t d);

// Token 0xE4.
void MidiChordCommand();

}  // namespace morven
