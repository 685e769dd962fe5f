#include "sound/chord.h"

#include <string>

#include "core/errors/run_error.h"
#include "core/program/program_state.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "platform/audio/sound_timeline.h"
#include "platform/posix/host/clock.h"
#include "sound/tune.h"

namespace morven {
namespace {

constexpr size_t kMaxChordValues = 16;
constexpr int32_t kChordVelocity = 127;

// Reads "v;v;...;v,a,d": values while an unquoted ";" remains (at most 15 of them),
// one more before ",", then a and d. Only the low byte of a value counts, signed.
std::vector<int8_t> ReadChordValues(int32_t& a, int32_t& d) {
  std::vector<int8_t> values;
  while (values.size() < kMaxChordValues - 1 && FindTopLevel(';', RestOfLine) != 0) {
    ReadArgument(';', kKindAny);
    values.push_back(static_cast<int8_t>(LongValue & 0xFF));
  }
  ReadArgument(',', kKindAny);
  values.push_back(static_cast<int8_t>(LongValue & 0xFF));
  ReadArgument(',', kKindAny);
  a = LongValue;
  ReadArgument(' ', kKindAny);
  d = LongValue;
  return values;
}

void SoundChord(const std::vector<int8_t>& values, int32_t a, int32_t d) {
  const uint32_t start = platform::TickCount();
  for (size_t j = 0; j < values.size(); ++j) {
    if (values[j] > 0) platform::audio::SendMidi(NoteOnMessage(ChordChannel(j), values[j] - 1, kChordVelocity));
    if (values[j] < 0) platform::audio::SendMidi(NoteOffMessage(ChordChannel(j), -values[j] - 1));
  }
  if (a <= 0) return;
  platform::audio::WaitUntil(start, ChordDuration(a, d));
  for (size_t j = 0; j < values.size(); ++j)
    if (values[j] > 0) platform::audio::SendMidi(NoteOffMessage(ChordChannel(j), values[j] - 1));
}

// a = -1: each value is an instrument for its channel; the fourth is left out.
void ChangeInstruments(const std::vector<int8_t>& values) {
  for (size_t j = 0; j < values.size(); ++j)
    if (j != 3) platform::audio::SendMidi(ProgramChangeMessage(ChordChannel(j), values[j]));
}

}  // namespace

int32_t ChordChannel(size_t j) {
  if (j == 3) return 9;
  if (j == 9) return 3;
  return static_cast<int32_t>(j);
}

int64_t ChordDuration(int32_t a, int32_t d) {
  if (a <= 0) return 0;
  const int64_t e = 2000 / a;
  return e + static_cast<int64_t>(d) * (e / 2);
}

void MidiChordCommand() {
  LineHandled = true;
  int32_t a = 0, d = 0;
  std::vector<int8_t> values = ReadChordValues(a, d);
  if (platform::audio::MidiOutputCount() < 2) {
    RunWarning(234, "");
    return;
  }
  if (Tracing(TraceChannel::kSound)) {
    std::string text = "chord";
    for (int8_t v : values) text += " " + std::to_string(v);
    TraceEvent(TraceChannel::kSound, text + ", " + std::to_string(a) + ", " + std::to_string(d));
  }
  if (a >= 0) SoundChord(values, a, d);
  else if (a == -1) ChangeInstruments(values);
}

}  // namespace morven
