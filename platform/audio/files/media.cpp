/*
 * Opens wave and MIDI files for the MCI devices into a MediaFile, then plays or stops them through
 * the current back end; PlayMedia needs a MediaFile that OpenMedia has filled, since it reads the
 * clip or the sequence from it.
 */
#include "platform/audio/files/media.h"

#include "platform/audio/backends/audio_backend.h"
#include "platform/audio/files/wave_reader.h"
#include "platform/posix/files/host_files.h"

namespace morven::platform::audio {

MediaOpenResult OpenMedia(const std::string& host_path, MediaKind kind, MediaFile& media) {
  const size_t limit = kind == MediaKind::Wave ? kMaxWaveFileBytes : kMaxMidiFileBytes;
  std::string bytes;
  // Up to one byte past the limit is asked for, so an oversized file comes back longer than the
  // limit and the decoders, which refuse anything longer, reject it; on NotFound `media` is left
  // as it was.
  if (ReadFilePrefix(host_path, limit + 1, bytes) != ReadStatus::Ok) return MediaOpenResult::NotFound;
  media = MediaFile{};
  media.kind = kind;
  if (kind == MediaKind::Wave) {
    std::optional<Clip> clip = DecodeWave(bytes, CurrentBackend().Sounds());
    if (!clip) return MediaOpenResult::Invalid;
    media.length_ms = clip->length_ms;
    media.clip = std::make_shared<const Clip>(std::move(*clip));
  } else {
    std::optional<Sequence> sequence = ParseMidiFile(bytes);
    if (!sequence) return MediaOpenResult::Invalid;
    media.length_ms = sequence->length_ms;
    media.sequence = std::make_shared<const Sequence>(std::move(*sequence));
  }
  return MediaOpenResult::Ok;
}

int PlayMedia(const MediaFile& media, uint32_t from_ms, uint32_t to_ms) {
  AudioBackend& backend = CurrentBackend();
  if (media.kind == MediaKind::Wave) return backend.StartClip(media.clip, from_ms, to_ms, false);
  return backend.StartSequence(media.sequence, from_ms, to_ms);
}

void StopMedia(int handle) {
  if (handle != 0) CurrentBackend().Stop(handle);
}

}  // namespace morven::platform::audio
