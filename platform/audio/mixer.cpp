/*
 * Mixes tones, clips and MIDI sequences into blocks of stereo float samples at the mixing rate.
 * Each started sound becomes a Voice in `voices_`, known by the id its Start call returns. Render
 * first has the synthesizer write the block, cut wherever a sequence message falls due, then adds
 * tones and clips on top, releases the notes of ended sequences and drops finished voices. Stop
 * and StopAll remove voices early and send note-offs for a sequence's held notes.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace morven::platform::audio {
namespace {

// A tone's loudness and the ramp at its ends that keeps it from clicking.
constexpr float kToneLevel = 0.3f;
constexpr uint64_t kToneRampFrames = kMixRate / 200;  // 5 ms

enum class VoiceKind { Tone, Clip, Sequence };

}  // namespace

struct Mixer::Voice {
  VoiceId id = 0;
  VoiceKind kind = VoiceKind::Tone;
  uint64_t played = 0;  // frames rendered since the voice started
  uint64_t frames = 0;  // frames to play (one pass of a looping clip)
  // Tone
  double phase_step = 0;
  // Clip
  std::shared_ptr<const Clip> clip;
  // Offset of the clip's first played frame; a looping voice returns here.
  uint64_t first_frame = 0;
  bool loop = false;
  // Sequence
  std::shared_ptr<const Sequence> sequence;
  size_t next_message = 0;
  // Subtracted from each message time, so a message at from_ms is due at frame 0.
  uint32_t from_ms = 0;
  std::bitset<16 * 128> sounding;  // channel * 128 + note, for the release at a stop

  // A looping voice never finishes; only Stop removes it.
  bool Finished() const { return !loop && played >= frames; }
};

Mixer::Mixer(std::unique_ptr<Synthesizer> synthesizer) : synthesizer_(std::move(synthesizer)) {}
Mixer::~Mixer() = default;

VoiceId Mixer::StartTone(uint32_t frequency, uint32_t ms) {
  Voice v;
  v.id = next_id_++;
  v.kind = VoiceKind::Tone;
  v.frames = FramesOfMilliseconds(ms);
  v.phase_step = 2 * std::numbers::pi * frequency / kMixRate;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

VoiceId Mixer::StartClip(std::shared_ptr<const Clip> clip, uint32_t from_ms, uint32_t to_ms, bool loop) {
  Voice v;
  v.id = next_id_++;
  v.kind = VoiceKind::Clip;
  const uint64_t total = clip->Frames();
  v.first_frame = std::min<uint64_t>(FramesOfMilliseconds(from_ms), total);
  // Zero when to_ms is not past from_ms: from 3000 to 1000 on a 5 s clip gives 44100 − 44100, and
  // the voice is dropped at the next Render.
  v.frames = std::min<uint64_t>(FramesOfMilliseconds(to_ms), total) -
             std::min(v.first_frame, std::min<uint64_t>(FramesOfMilliseconds(to_ms), total));
  v.loop = loop && v.frames > 0;
  v.clip = std::move(clip);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

VoiceId Mixer::StartSequence(std::shared_ptr<const Sequence> sequence, uint32_t from_ms, uint32_t to_ms) {
  Voice v;
  v.id = next_id_++;
  v.kind = VoiceKind::Sequence;
  v.from_ms = std::min(from_ms, sequence->length_ms);
  v.frames = FramesOfMilliseconds(std::min(to_ms, sequence->length_ms) -
                                  std::min(v.from_ms, std::min(to_ms, sequence->length_ms)));
  // Instruments and controllers set before the start still apply; notes do not.
  for (; v.next_message < sequence->messages.size() && sequence->messages[v.next_message].ms < v.from_ms;
       ++v.next_message) {
    uint32_t m = sequence->messages[v.next_message].message;
    // Pitch bends are replayed too; key and channel pressure are skipped, like the notes.
    if ((m & 0xF0) == 0xB0 || (m & 0xF0) == 0xC0 || (m & 0xF0) == 0xE0) SendMidi(m);
  }
  v.sequence = std::move(sequence);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::StopSequenceNotes(Voice& v) {
  // Index i maps back to channel i / 128 and note i % 128, sent as a note-off.
  for (size_t i = 0; i < v.sounding.size(); ++i)
    if (v.sounding[i]) SendMidi(0x80u | static_cast<uint32_t>(i / 128) | static_cast<uint32_t>(i % 128) << 8);
  v.sounding.reset();
}

void Mixer::Stop(VoiceId voice) {
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    if (it->id != voice) continue;
    if (it->kind == VoiceKind::Sequence) StopSequenceNotes(*it);
    voices_.erase(it);
    return;
  }
}

void Mixer::StopAll() {
  while (!voices_.empty()) Stop(voices_.front().id);
}

void Mixer::SendMidi(uint32_t message) {
  if (synthesizer_) synthesizer_->Send(message);
}

bool Mixer::HasFiniteVoices() const {
  // Looping clips never count; tones, clips and sequences count until played reaches frames.
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && !v.Finished(); });
}

// The synthesizer in pieces cut at the times of the sequences' messages, so that each
// message sounds at its own sample.
void Mixer::RenderSynthesizer(float* left, float* right, size_t frames) {
  size_t done = 0;
  while (done < frames) {
    size_t piece = frames - done;
    for (Voice& v : voices_) {
      if (v.kind != VoiceKind::Sequence) continue;
      const auto& messages = v.sequence->messages;
      while (v.next_message < messages.size()) {
        uint64_t due = FramesOfMilliseconds(messages[v.next_message].ms - v.from_ms);
        // Messages past the voice's end are never sent; later ones wait for their frame.
        if (due > v.frames || due > v.played) break;
        uint32_t m = messages[v.next_message++].message;
        size_t key = (m & 0x0F) * 128 + ((m >> 8) & 0x7F);
        // A note-on with velocity 0 counts as a note-off.
        bool on = (m & 0xF0) == 0x90 && (m >> 16 & 0x7F) != 0;
        bool off = (m & 0xF0) == 0x80 || ((m & 0xF0) == 0x90 && !on);
        if (on) v.sounding.set(key);
        if (off) v.sounding.reset(key);
        SendMidi(m);
      }
      if (v.next_message < messages.size()) {
        uint64_t due = FramesOfMilliseconds(messages[v.next_message].ms - v.from_ms);
        // The next message is now due beyond `played`, so the piece ends exactly at it: from
        // played 0 with a 1024-frame block, a message at frame 441 cuts a 441-frame piece, and the
        // next pass sends it.
        if (due <= v.frames) piece = static_cast<size_t>(std::min<uint64_t>(piece, due - v.played));
      }
      piece = static_cast<size_t>(std::min<uint64_t>(piece, v.frames > v.played ? v.frames - v.played : piece));
    }
    if (piece == 0) piece = 1;
    if (synthesizer_) synthesizer_->Render(left + done, right + done, piece);
    else std::fill(left + done, left + done + piece, 0.0f), std::fill(right + done, right + done + piece, 0.0f);
    for (Voice& v : voices_)
      if (v.kind == VoiceKind::Sequence) v.played += piece;
    done += piece;
  }
}

void Mixer::Render(float* left, float* right, size_t frames) {
  // Must come first: it overwrites the buffers, and everything after adds to them.
  RenderSynthesizer(left, right, frames);
  for (Voice& v : voices_) {
    if (v.kind == VoiceKind::Sequence) continue;
    for (size_t i = 0; i < frames && !v.Finished(); ++i, ++v.played) {
      if (v.kind == VoiceKind::Tone) {
        // Distance to the nearer end, ramped linearly: in a 1000 ms tone of 44100 frames, frame
        // 110 sounds at half level.
        uint64_t edge = std::min(v.played, v.frames - v.played);
        float ramp = edge < kToneRampFrames ? static_cast<float>(edge) / kToneRampFrames : 1.0f;
        float s = kToneLevel * ramp * static_cast<float>(std::sin(v.phase_step * static_cast<double>(v.played)));
        left[i] += s;
        right[i] += s;
      } else {
        // Looping wraps within the range: from 1000 to 2000 ms, played 50000 reads frame 44100 +
        // 5900.
        uint64_t frame = v.first_frame + (v.frames ? v.played % v.frames : 0);
        left[i] += v.clip->samples[frame * 2];
        right[i] += v.clip->samples[frame * 2 + 1];
      }
    }
  }
  for (Voice& v : voices_)
    if (v.kind == VoiceKind::Sequence && v.played >= v.frames) StopSequenceNotes(v);
  std::erase_if(voices_, [](const Voice& v) { return v.Finished(); });
}

}  // namespace morven::platform::audio
