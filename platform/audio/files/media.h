#pragma once
// Wave and MIDI files for the MCI devices: opened once, then played from any point.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/clip.h"
#include "platform/audio/files/midi_file.h"

namespace morven::platform::audio {

enum class MediaKind { Wave, Midi };
enum class MediaOpenResult { Ok, NotFound, Invalid };

struct MediaFile {
  MediaKind kind = MediaKind::Wave;
  uint32_t length_ms = 0;
  std::shared_ptr<const Clip> clip;          // Wave (samples only when the back end sounds)
  std::shared_ptr<const Sequence> sequence;  // Midi
};

MediaOpenResult OpenMedia(const std::string& host_path, MediaKind kind, MediaFile& media);

// Starts the file's sound at the runtime's clock, from `from_ms` to `to_ms`; the
// handle stops it. A silent back end gives 0.
int PlayMedia(const MediaFile& media, uint32_t from_ms, uint32_t to_ms);
void StopMedia(int handle);

}  // namespace morven::platform::audio
