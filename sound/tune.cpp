#include "sound/tune.h"

#include <string>

#include "core/values/six_byte_real.h"
#include "core/values/text_ops.h"
#include "core/values/wrapping.h"

namespace morven {
namespace {

constexpr int32_t kOctaveTable[] = {0, 12, 24, 36, 48, 60, 72};
constexpr int32_t kOctaves = 7;
constexpr int32_t kMaxVelocity = 127;

// Semitone of each note letter A..G.
constexpr int32_t kNoteValue[] = {9, 11, 0, 2, 4, 5, 7};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the tune text left to right.
class TuneCursor {
 public:
  explicit TuneCursor(std::string text) : text_(std::move(text)) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Next() { return text_[pos_++]; }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  // The number after a letter: up to four characters, the first one always (even a
  // non-digit, which gives 0), the others while they are digits; the value is that of
  // the leading digits.
  int32_t Number() {
    std::string taken;
    if (!AtEnd()) taken += Next();
    while (taken.size() < 4 && IsDigit(Peek())) taken += Next();
    int32_t value = 0;
    for (char c : taken) {
      if (!IsDigit(c)) break;
      value = value * 10 + (c - '0');
    }
    return value;
  }

  // A length that may follow a note: only when a digit follows.
  bool OptionalNumber(int32_t& value) {
    if (!IsDigit(Peek())) return false;
    value = Number();
    return true;
  }

  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

 private:
  std::string text_;
  size_t pos_ = 0;
};

std::string WithoutBlanksUpper(std::string_view tune) {
  std::string text;
  for (char c : tune)
    if (c != ' ') text += UpperChar(c);
  return text;
}

// A note (or with `pause` a pause) after its letter: accidental, length, dot.
TuneStep NoteStep(TuneCursor& cursor, const MusicState& music, int32_t note_value, bool pause) {
  // A pause takes the same marks as a note; they change nothing there.
  int32_t accidental = 0;
  if (cursor.Take('#') || cursor.Take('+')) accidental = 1;
  else if (cursor.Take('-')) accidental = -1;
  int32_t length = music.length;
  cursor.OptionalNumber(length);
  bool dotted = cursor.Take('.');

  TuneStep step{pause ? TuneStepKind::Pause : TuneStepKind::Note};
  step.duration_ms = NoteDuration(music.tempo, length, dotted);
  step.mode = music.mode;
  if (pause) return step;
  const bool in_table = music.octave >= 0 && music.octave < kOctaves;
  const int32_t note = in_table ? kOctaveTable[music.octave] + note_value + accidental : 0;
  step.sounds = in_table && note > 0;
  const int32_t velocity = music.volume > kMaxVelocity ? kMaxVelocity : music.volume;
  step.on = NoteOnMessage(music.channel, note, velocity);
  step.off = NoteOffMessage(music.channel, note);
  return step;
}

}  // namespace

int32_t NoteDuration(int32_t tempo, int32_t length, bool dotted) {
  if (static_cast<int64_t>(tempo) * length <= 0) return 0;
  double duration = 240000.0 / tempo / length;
  RoundToSixByteReal(duration, duration);
  if (dotted) duration += duration / 2;
  return static_cast<int32_t>(duration);
}

uint32_t NoteOnMessage(int32_t channel, int32_t note, int32_t velocity) {
  return 0x90u + static_cast<uint32_t>(channel) + 256u * static_cast<uint32_t>(note) +
         65536u * static_cast<uint32_t>(velocity);
}

uint32_t NoteOffMessage(int32_t channel, int32_t note) {
  return 0x90u + static_cast<uint32_t>(channel) + 256u * static_cast<uint32_t>(note);
}

uint32_t ProgramChangeMessage(int32_t channel, int32_t instrument) {
  return 0xC0u + static_cast<uint32_t>(channel) + 256u * static_cast<uint32_t>(instrument);
}

std::vector<TuneStep> ParseTune(std::string_view tune, MusicState& music) {
  std::vector<TuneStep> steps;
  TuneCursor cursor(WithoutBlanksUpper(tune));
  while (!cursor.AtEnd()) {
    char c = cursor.Next();
    if (c >= 'A' && c <= 'G') {
      steps.push_back(NoteStep(cursor, music, kNoteValue[c - 'A'], false));
      continue;
    }
    switch (c) {
      case '<': music.octave = WrapSub(music.octave, 1); break;  // a counter, kept from tune to tune
      case '>': music.octave = WrapAdd(music.octave, 1); break;
      case 'P': steps.push_back(NoteStep(cursor, music, 0, true)); break;
      case 'I': {
        TuneStep step{TuneStepKind::ProgramChange};
        step.on = ProgramChangeMessage(music.channel, cursor.Number());
        steps.push_back(step);
        break;
      }
      case 'K': {
        int32_t channel = cursor.Number();
        music.channel = channel <= 15 ? channel : 0;
        break;
      }
      case 'L': music.length = cursor.Number(); break;
      // A mode letter at the very end of the text leaves the mode as it was.
      case 'M':
        if (!cursor.AtEnd()) music.mode = cursor.Next();
        break;
      case 'O': music.octave = cursor.Number(); break;
      case 'T': music.tempo = cursor.Number(); break;
      case 'V': music.volume = cursor.Number(); break;
      default: break;
    }
  }
  return steps;
}

}  // namespace morven
