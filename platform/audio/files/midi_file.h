#pragma once
// Standard MIDI files (format 0 and 1) for the MCI sequencer device: the channel
// messages of all tracks merged into one list with their times in milliseconds.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace morven::platform::audio {

struct TimedMessage {
  uint32_t ms;       // from the start of the file
  uint32_t message;  // a MIDI short message: status, data 1 << 8, data 2 << 16
};

struct Sequence {
  std::vector<TimedMessage> messages;  // in time order
  uint32_t length_ms = 0;              // the time of the last track end
};

// Files larger than this, or with more events than this, are not read.
constexpr size_t kMaxMidiFileBytes = 16u << 20;
constexpr size_t kMaxMidiEvents = 2000000;

// Nothing when the bytes are not a complete, sound MIDI file of format 0 or 1.
std::optional<Sequence> ParseMidiFile(std::string_view bytes);

}  // namespace morven::platform::audio
