/*
 * Carries out the timeline's sounds. Each entry point logs its event first, then hands the sound
 * to the back end that CurrentBackend opens on first use and brings up to the current tick on
 * every call. One static Timeline holds the back end, whether StopAllSounds has closed it, and the
 * WaveState of the last sndPlaySound wave, which PlayWave reads for kSndNoStop and clears when the
 * wave stops or ends. Blocking sounds wait in WaitUntil, which passes time in steps and advances
 * an opened back end between them.
 */
#include "platform/audio/sound_timeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/audio/backends/audio_backend.h"
#include "platform/audio/files/media.h"
#include "platform/codepage.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/clock.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/automation_contract.h"
#include "platform/run/run_end.h"

namespace morven::platform::audio {
namespace {

// The default system sound: a short bell-like tone (C6) that fades out.
constexpr double kDefaultSoundFrequency = 1046.5;
constexpr uint32_t kDefaultSoundMs = 250;

// The wave that sndPlaySound started last, as the clock sees it.
struct WaveState {
  VoiceId voice = 0;
  uint32_t start_tick = 0;
  uint32_t length_ms = 0;
  bool looping = false;
};

struct Timeline {
  std::unique_ptr<AudioBackend> backend;
  bool closed = false;
  WaveState wave;
};

Timeline& State() {
  static Timeline timeline;
  return timeline;
}

// Built once, on first use: FramesOfMilliseconds(250) stereo frames with left equal to right. The
// sine is scaled by 0.4 and by an envelope that rises linearly over the first 200 frames and
// decays as exp(-14 t), so at 250 ms it is down to exp(-3.5), about 3 percent.
std::shared_ptr<const Clip> DefaultSound() {
  static const std::shared_ptr<const Clip> clip = [] {
    auto c = std::make_shared<Clip>();
    c->length_ms = kDefaultSoundMs;
    const size_t frames = FramesOfMilliseconds(kDefaultSoundMs);
    c->samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
      double t = static_cast<double>(i) / kMixRate;
      double envelope = std::exp(-t * 14.0) * std::min(1.0, static_cast<double>(i) / 200.0);
      float s = static_cast<float>(0.4 * envelope * std::sin(2 * std::numbers::pi * kDefaultSoundFrequency * t));
      c->samples[i * 2] = c->samples[i * 2 + 1] = s;
    }
    return c;
  }();
  return clip;
}

bool WavePlaying(const WaveState& wave) {
  // The uint32_t subtraction stays right across a tick-count wraparound: started at 0xFFFFFF00 and
  // read at 0x100, 0x200 = 512 ms have passed. A looping wave counts as playing until StopWave
  // clears it.
  return wave.looping || static_cast<uint32_t>(TickCount() - wave.start_tick) < wave.length_ms;
}

void StopWave() {
  WaveState& wave = State().wave;
  // Voice 0 means no wave. After the reset, length 0 and not looping make WavePlaying false.
  if (wave.voice != 0) CurrentBackend().Stop(wave.voice);
  wave = WaveState{};
}

std::string Number(uint64_t n) { return std::to_string(n); }

}  // namespace

AudioBackend& CurrentBackend() {
  Timeline& t = State();
  // Opened on the first call only, so the problems text is diagnosed once.
  if (!t.backend) {
    std::string problems;
    t.backend = OpenBackend(ReadAudioSetting(), problems);
    if (!problems.empty()) Diagnose("sound: %s", problems.c_str());
  }
  // Every access moves the back end to the current tick, so playback follows the runtime's clock;
  // once closed it is no longer advanced.
  if (!t.closed) t.backend->Advance(TickCount());
  return *t.backend;
}

void DefaultBeep() {
  LogEvent("{\"event\":\"beep\"}");
  std::shared_ptr<const Clip> clip = DefaultSound();
  CurrentBackend().StartClip(clip, 0, clip->length_ms, false);
}

bool Tone(uint32_t frequency, uint32_t ms) {
  // A refused tone returns before the log, so it leaves no event either.
  if (frequency < 37 || frequency > 32767) return false;
  LogEvent("{\"event\":\"sound\",\"kind\":\"tone\",\"frequency\":" + Number(frequency) + ",\"ms\":" + Number(ms) + "}");
  uint32_t start = TickCount();
  CurrentBackend().StartTone(frequency, ms);
  WaitUntil(start, ms);
  return true;
}

bool PlayWave(std::string_view program_name, uint32_t flags) {
  LogEvent("{\"event\":\"sound\",\"kind\":\"wave\",\"file\":" + JsonString(Cp1252ToUtf8(program_name)) +
           ",\"flags\":" + Number(flags) + "}");
  if (program_name.empty()) {
    StopWave();
    return true;
  }
  // kSndNoStop fails only while the previous wave still sounds by the clock; otherwise the old
  // voice is stopped before the new file is opened.
  if ((flags & kSndNoStop) != 0 && WavePlaying(State().wave)) return false;
  StopWave();
  MediaFile file;
  std::shared_ptr<const Clip> clip;
  if (OpenMedia(HostPath(program_name), MediaKind::Wave, file) == MediaOpenResult::Ok) {
    clip = file.clip;
  } else {
    if ((flags & kSndNoDefault) != 0) return false;
    LogEvent("{\"event\":\"beep\"}");
    clip = DefaultSound();
  }
  const bool async = (flags & kSndAsync) != 0;
  WaveState& wave = State().wave;
  wave.start_tick = TickCount();
  wave.length_ms = clip->length_ms;
  // A loop needs kSndAsync and a non-empty clip: a blocking call plays the wave once, and a 0 ms
  // looping clip would count as playing with nothing to play.
  wave.looping = async && (flags & kSndLoop) != 0 && clip->length_ms > 0;
  wave.voice = CurrentBackend().StartClip(clip, 0, clip->length_ms, wave.looping);
  if (!async) {
    WaitUntil(wave.start_tick, clip->length_ms);
    // Cleared after a blocking wave, so WavePlaying no longer reports it and StopWave does not
    // stop its voice.
    wave = WaveState{};
  }
  return true;
}

int MidiOutputCount() { return CurrentBackend().HasSynthesizer() ? 2 : 1; }

void SendMidi(uint32_t message) {
  uint32_t now = TickCount();
  LogEvent("{\"event\":\"sound\",\"kind\":\"midi\",\"message\":" + Number(message) + ",\"at\":" + Number(now) + "}");
  CurrentBackend().SendMidi(message);
}

void WaitUntil(uint32_t start_tick, int64_t ms) {
  // Negative ms become 0, so the loop ends at its first check without passing time.
  const uint32_t wait = static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, 0x7FFFFFFF));
  for (;;) {
    uint32_t passed = TickCount() - start_tick;
    if (passed >= wait) break;
    // Real time passes in short steps, so that a WAV file follows the clock and a
    // signal is taken soon.
    uint32_t step = VirtualClockInUse() ? wait - passed : std::min<uint32_t>(wait - passed, 20);
    PassTime(step);
    // Only a back end that is already open is advanced; a wait before any sound does not open one.
    if (State().backend) CurrentBackend();  // brings a WAV file up to the clock
    EndRunIfSignalled();
  }
}

void LogMciCommand(std::string_view program_command, uint32_t error) {
  LogEvent("{\"event\":\"sound\",\"kind\":\"mci\",\"command\":" + JsonString(Cp1252ToUtf8(program_command)) +
           ",\"error\":" + Number(error) + "}");
}

void StopAllSounds() {
  Timeline& t = State();
  // A run that made no sound has nothing to close, and a second call does nothing.
  if (!t.backend || t.closed) return;
  // The back end is brought to the current tick once more before closed is set, since
  // CurrentBackend skips Advance after that.
  CurrentBackend();
  t.closed = true;
  t.backend->Close();
}

}  // namespace morven::platform::audio
