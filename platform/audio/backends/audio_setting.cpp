/*
 * Turns two environment variables into an AudioSetting: MORVEN_SOUNDFONT picks the font file
 * (unset or empty gives the fixed default) and MORVEN_AUDIO picks the back end.
 */
#include "platform/audio/backends/audio_setting.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/posix/files/host_files.h"
#include "platform/posix/files/start_directory.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/automation_contract.h"

namespace morven::platform::audio {
namespace {

// The General MIDI font of Debian's timgm6mb-soundfont package.
constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace

AudioSetting ReadAudioSetting() {
  AudioSetting setting;
  const char* font = std::getenv("MORVEN_SOUNDFONT");
  setting.sound_font = font != nullptr && *font != '\0' ? StartRelativePath(font) : kDefaultSoundFont;

  const char* value = std::getenv("MORVEN_AUDIO");
  std::string_view text = value != nullptr ? value : "";
  if (text.empty()) {
    setting.kind = IsHeadless() ? BackendKind::None : BackendKind::Host;
  } else if (text == "none") {
    setting.kind = BackendKind::None;
  } else if (text == "default") {
    setting.kind = BackendKind::Host;
  } else if (text.size() > 4 && text.substr(0, 4) == "wav:") {
    setting.kind = BackendKind::WavFile;
    setting.wav_path = StartRelativePath(std::string(text.substr(4)));
  } else {
    // The kind stays at its default, None, so an unknown value means silence.
    Diagnose("MORVEN_AUDIO=%s is not a sound back end (none, default, wav:PATH): sounds are silent", value);
  }
  return setting;
}

bool LooksLikeSoundFont(const std::string& host_path) {
  std::string head;
  // Bytes 0-3 must be "RIFF" and bytes 8-11 "sfbk"; the length in bytes 4-7 is not checked.
  if (ReadFilePrefix(host_path, 12, head) != ReadStatus::Ok || head.size() < 12) return false;
  return std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "sfbk", 4) == 0;
}

}  // namespace morven::platform::audio
