#include "core/tracing/line_profile.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/program/control_flow.h"
#include "core/program/program_state.h"
#include "core/program/shutdown.h"
#include "core/registration/floor_hooks.h"
#include "core/tracing/trace_events.h"
#include "core/version.h"
#include "platform/posix/files/atomic_file.h"
#include "platform/posix/files/host_files.h"
#include "platform/posix/host/clock.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/trace.h"

namespace morven {

bool Profiling = false;

namespace {

// Procedures are named by the line their call jumps to (the PROC line of a CALL, the
// label line of a GOSUB); 0 is the program's top level.
using Procedure = int32_t;

struct Cost {
  uint64_t count = 0;        // statements run
  uint64_t nanoseconds = 0;  // time spent on them
};

struct Frame {
  Procedure procedure = 0;
  int32_t call_line = 0;  // the line that called it
  Cost at_entry;          // the run's totals when it was entered
};

struct Profile {
  std::map<std::pair<Procedure, int32_t>, Cost> lines;  // (procedure, line): self cost
  // (caller, calling line, callee): how often, and what the calls cost in all
  std::map<std::tuple<Procedure, int32_t, Procedure>, Cost> calls;
  std::map<std::tuple<Procedure, int32_t, Procedure>, uint64_t> call_counts;
  std::vector<Frame> frames{Frame{}};
  Cost totals;
  int32_t depth = 0;          // CallDepth at the previous statement
  int32_t previous_line = 0;  // the statement whose cost is not counted yet
  uint64_t previous_start = 0;
};

Profile g_profile;

// The statement started at previous_start ends now.
void CountPreviousStatement(uint64_t now) {
  Profile& p = g_profile;
  if (p.previous_line == 0) return;
  const uint64_t spent = now - p.previous_start;
  Cost& line = p.lines[{p.frames.back().procedure, p.previous_line}];
  ++line.count;
  line.nanoseconds += spent;
  ++p.totals.count;
  p.totals.nanoseconds += spent;
  p.previous_line = 0;
}

// The innermost procedure returned: its calls' cost in all goes to its caller's line.
void Return() {
  Profile& p = g_profile;
  const Frame frame = p.frames.back();
  p.frames.pop_back();
  const auto key = std::make_tuple(p.frames.back().procedure, frame.call_line, frame.procedure);
  Cost& cost = p.calls[key];
  cost.count += p.totals.count - frame.at_entry.count;
  cost.nanoseconds += p.totals.nanoseconds - frame.at_entry.nanoseconds;
  ++p.call_counts[key];
}

bool WriteText(const std::string& path, const std::string& text) {
  return platform::WriteFileAtomically(path, text) == 0;
}

std::string ProfileText(const std::string& listing_path) {
  const Profile& p = g_profile;
  std::string out = std::string("# callgrind format\nversion: 1\ncreator: morvrun ") + kMorvenVersion +
                    "\ncmd: " + ProgramHostPath +
                    "\npositions: line\nevents: Statements Nanoseconds\n\nfl=" + listing_path + "\n";
  std::map<Procedure, std::string> blocks;
  for (const auto& [key, cost] : p.lines)
    blocks[key.first] += std::to_string(ListingLineOf(key.second)) + " " + std::to_string(cost.count) + " " +
                         std::to_string(cost.nanoseconds) + "\n";
  for (const auto& [key, cost] : p.calls) {
    const auto& [caller, line, callee] = key;
    blocks[callee];  // a procedure that ran no line of its own still has its block
    blocks[caller] += "cfn=" + ProcedureName(callee) + "\ncalls=" + std::to_string(p.call_counts.at(key)) + " " +
                      std::to_string(ListingLineOf(callee + 1)) + "\n" + std::to_string(ListingLineOf(line)) + " " +
                      std::to_string(cost.count) + " " + std::to_string(cost.nanoseconds) + "\n";
  }
  for (const auto& [procedure, block] : blocks) out += "fn=" + ProcedureName(procedure) + "\n" + block;
  out += "\ntotals: " + std::to_string(p.totals.count) + " " + std::to_string(p.totals.nanoseconds) + "\n";
  return out;
}

// At every exit: the last statement is counted, the calls still open are closed, and
// the profile and the listing are written.
void WriteProfileAtEnd() {
  if (!Profiling) return;
  Profiling = false;
  CountPreviousStatement(platform::MonotonicNanoseconds());
  while (g_profile.frames.size() > 1) Return();
  const std::string& path = platform::ProfileFilePath();
  const std::string listing_path = platform::AbsolutePath(path) + ".mva";
  if (!WriteText(listing_path, ProgramListing().text) || !WriteText(path, ProfileText(listing_path)))
    platform::Diagnose("cannot write the line profile %s", path.c_str());
}

const ShutdownStep kProfileAtEnd{ShutdownPhase::WriteProfile, "line profile", WriteProfileAtEnd};

}  // namespace

void StartLineProfile() {
  g_profile = Profile{};
  Profiling = !platform::ProfileFilePath().empty();
  if (Profiling || Tracing(TraceChannel::kLines)) ObservingStatements = true;
}

void ProfileStatement() {
  Profile& p = g_profile;
  const uint64_t now = platform::MonotonicNanoseconds();
  const int32_t calling_line = p.previous_line;
  CountPreviousStatement(now);
  for (; p.depth > CallDepth; --p.depth)
    if (p.frames.size() > 1) Return();
  // The first statement of a procedure follows the line its call jumped to.
  for (; p.depth < CallDepth; ++p.depth) p.frames.push_back(Frame{CurrentLine - 1, calling_line, p.totals});
  p.previous_line = CurrentLine;
  p.previous_start = now;
}

}  // namespace morven
