#include "sound/sound_commands.h"

#include <string>

#include "console/message_pump.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/registration/builtin_functions.h"
#include "core/registration/function_table.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "platform/audio/sound_timeline.h"
#include "platform/posix/host/clock.h"
#include "platform/user/windows/window.h"
#include "sound/mci.h"
#include "sound/mci_errors.h"
#include "sound/sound_state.h"
#include "sound/tune.h"

namespace morven {
namespace {

// The tone command's duration unit in milliseconds (a unit is 1/2.6316 ms).
constexpr double kToneUnitMs = 0.3799969600243198;

// The flag bits of the wave command that reach sndPlaySound: asynchronous, no
// default sound, loop and no-stop; the memory bit is removed.
constexpr uint32_t kKeptWaveFlags = 0x1B;

// One step of a tune, blocking for its time. Notes wait on the clock as a busy loop
// would: window messages are not handled during a note.
void PlayTuneStep(const TuneStep& step) {
  using platform::audio::SendMidi;
  using platform::audio::WaitUntil;
  const uint32_t start = platform::TickCount();
  const int32_t d = step.duration_ms;
  switch (step.kind) {
    case TuneStepKind::ProgramChange: SendMidi(step.on); return;
    case TuneStepKind::Pause: WaitUntil(start, d); return;
    case TuneStepKind::Note: break;
  }
  int32_t sounding, rest;  // how long the note is held, and the silence after its release
  switch (step.mode) {
    case 'L': sounding = d, rest = 0; break;
    case 'N': sounding = d * 7 / 8, rest = d / 8; break;
    case 'S': sounding = d * 4 / 8, rest = d * 4 / 8; break;
    default: return;  // another mode letter: nothing sounds and no time passes
  }
  if (step.sounds) SendMidi(step.on);
  WaitUntil(start, sounding);
  if (step.sounds) SendMidi(step.off);
  // The silence is measured from the release, each part truncated on its own: a normal
  // quarter note at tempo 120 sounds 437 ms and rests 62 ms, 499 ms in all.
  WaitUntil(platform::TickCount(), rest);
}

void StopSounds() {
  CloseAllMciDevices();
  platform::audio::StopAllSounds();
}

const ShutdownStep kSoundsAtEnd{ShutdownPhase::StopSounds, "sounds", StopSounds};

}  // namespace

void BeepCommand() {
  LineHandled = true;
  if (Tracing(TraceChannel::kSound)) TraceEvent(TraceChannel::kSound, "beep");
  platform::MessageBeep();
}

void ToneCommand() {
  LineHandled = true;
  ReadArgument(',', kKindAny);
  const uint32_t frequency = static_cast<uint32_t>(LongValue);
  ReadArgument(' ', kKindAny);
  const double ms = LongValue * kToneUnitMs;
  if (Tracing(TraceChannel::kSound))
    TraceEvent(TraceChannel::kSound, "tone " + std::to_string(frequency) + " Hz, " + NumberForTrace(ms) + " ms");
  // A negative duration sounds nothing (Windows would take it as weeks).
  if (ms >= 0) platform::audio::Tone(frequency, static_cast<uint32_t>(ms));
}

void PlayWaveCommand() {
  LineHandled = true;
  ReadArgument(',', kKindRawString);
  const ShortString name = StringValue;
  ReadArgument(' ', kKindAny);
  if (Tracing(TraceChannel::kSound))
    TraceEvent(TraceChannel::kSound, "wave " + QuotedForTrace(name.View()) + ", flags " + std::to_string(LongValue));
  platform::audio::PlayWave(name.View(), static_cast<uint32_t>(LongValue) & kKeptWaveFlags);
}

void PlayTuneCommand() {
  LineHandled = true;
  ReadArgument(' ', kKindString);
  if (Tracing(TraceChannel::kSound)) TraceEvent(TraceChannel::kSound, "tune " + QuotedForTrace(StringValue.View()));
  for (const TuneStep& step : ParseTune(StringValue.View(), Music)) {
    PlayTuneStep(step);
    PumpMessages();
  }
}

// Function 0xB6: an MCI command string; the result is the returned text or the error
// text, the code goes to MciError.
void MciFunction() {
  ReadArgument(')', kKindRawString);
  const std::string command = StringValue.Str();
  std::string result;
  uint32_t error = SendMciCommand(command, result);
  MciError = static_cast<int32_t>(error);
  if (Tracing(TraceChannel::kSound))
    TraceEvent(TraceChannel::kSound,
               "mci " + QuotedForTrace(command) + ": error " + std::to_string(error) + ", " + QuotedForTrace(result));
  if (error != 0) {
    std::string_view text;
    if (MciErrorText(error, text)) result = text;
  }
  StringValue.Assign(result);
}

}  // namespace morven
