// Fuzz target: the standard MIDI file reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio/files/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto sequence = morven::platform::audio::ParseMidiFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!sequence) return 0;
  // Messages come in time order, within the file's length.
  uint32_t last = 0;
  for (const auto& m : sequence->messages) {
    if (m.ms < last || m.ms > sequence->length_ms) __builtin_trap();
    last = m.ms;
  }
  return 0;
}
