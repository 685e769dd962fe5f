#pragma once
// The ways of seeing inside a run that the environment asks for: the trace channels,
// the line profile's file and a debugger session.
//
// Trace channels: MORVEN_TRACE names the channels to follow (a comma-separated list,
// or "all"), and each event of a channel that is on is one line on standard error or
// in MORVEN_TRACE_FILE:
//
//   trace:CHANNEL:LINE: TEXT
//
// LINE is the program line being run (0 before the first). A channel that is off
// costs the one test of TraceOn where an event would be written. docs/automation.md
// lists the channels and what their lines say.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morven::platform {

enum class TraceChannel : uint8_t {
  kLines,     // every statement run, as the listing writes it
  kCalls,     // procedure and subroutine calls and returns, user-defined functions
  kVars,      // stores into variables and elements, with the new value
  kErrors,    // fatal errors and warnings, with their number and text
  kMessages,  // window messages the program's queue hands out
  kGdi,       // drawing: the drawing commands with their arguments
  kDbase,     // table operations, with record numbers
  kSql,       // SQL statements and their outcome
  kSound,     // sounds started
  kProcess,   // programs started, waited for and ended
  kCount,
};

// One bit per channel that is on.
extern uint32_t TraceMask;

inline bool TraceOn(TraceChannel channel) { return (TraceMask >> static_cast<unsigned>(channel)) & 1u; }

// The channel's name as MORVEN_TRACE spells it.
std::string_view TraceChannelName(TraceChannel channel);

// Starts tracing from MORVEN_TRACE's text and the output file's path (empty: standard
// error); the message of what is wrong when a name is unknown or the file cannot be
// opened.
std::optional<std::string> StartTracing(std::string_view channels, const std::string& file);

// Writes one event line (`text` is UTF-8).
void WriteTrace(TraceChannel channel, int32_t line, std::string_view text);

// Everything written so far reaches the output (at every exit, and before a box).
void FlushTrace();

// A debugger session (`morven debug` sets MORVEN_DEBUG): none, commands from the
// terminal (or a batch file, MORVEN_DEBUG_BATCH), or the Debug Adapter Protocol on
// standard input and output.
enum class DebugMode : uint8_t { kNone, kCommandLine, kAdapter };
struct DebugSettings {
  DebugMode mode = DebugMode::kNone;
  std::string batch_path;  // commands read from this file instead of the terminal
  // What `morven debug --dap` hands over: the launch request the runtime answers, the
  // next sequence number of the adapter's messages, whether to stop at the start, the
  // listing the editor shows (empty: the adapter writes one).
  int64_t launch_seq = 0;
  int64_t next_seq = 1;
  bool stop_on_entry = false;
  std::string listing;
};
const DebugSettings& DebugSession();
// Starts a session from MORVEN_DEBUG's text ("cli" or "dap") and the other settings;
// the message of what is wrong otherwise.
std::optional<std::string> StartDebugSession(std::string_view mode, DebugSettings settings);

// The line profile's file (MORVEN_PROFILE, from the start directory); empty when none
// is wanted.
const std::string& ProfileFilePath();
void SetProfileFilePath(std::string path);

}  // namespace morven::platform
