#include "core/program/control_flow.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/errors/run_error.h"
#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/registration/tokens.h"
#include "core/tracing/trace_events.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/variables/variables.h"

namespace morven {

int32_t CallDepth = 0;
int32_t WhileDepth = 0;
int32_t BlockDepth = 0;

namespace {

CallFrame g_call_stack[kMaxCallDepth + 1];  // frame 0 is never used
int32_t g_while_stack[kMaxWhileDepth + 1];

uint8_t TokenAt(int32_t line) {
  std::string_view text = LineText(line);
  return text.empty() ? 0 : static_cast<uint8_t>(text.front());
}

bool ReadCondition() {
  ReadArgument(' ', kKindAny);
  return IntValue != 0;
}

// Counts nested blocks of `open` tokens; stops at `close` at depth 0.
template <typename... Open>
bool NestedStop(uint8_t token, uint8_t close, Open... open) {
  if (((token == open) || ...)) {
    ++BlockDepth;
  } else if (token == close) {
    if (BlockDepth == 0) return true;
    --BlockDepth;
  }
  return false;
}

// The scans whose outcome depends on the program's lines alone.
enum class Scan : uint8_t {
  EndIf,     // an ELSE's ENDIF
  Wend,      // a false WHILE's WEND
  EndProc,   // a PROC reached in the normal flow: its ENDPROC
  IfBranch,  // a false block's next ELSE, else-if or ENDIF at its own depth
  Count,
};

bool ScanStops(Scan scan, uint8_t token) {
  switch (scan) {
    case Scan::EndIf: return NestedStop(token, kTokEndIf, kTokIfBlock, kTokIfNotBlock);
    case Scan::Wend: return NestedStop(token, kTokWend, kTokWhile, kTokWhileNot);
    case Scan::EndProc: return NestedStop(token, kTokEndProc, kTokProc);
    case Scan::IfBranch:
      if (BlockDepth == 0 && (token == kTokElse || token == kTokElseIf)) return true;
      return NestedStop(token, kTokEndIf, kTokIfBlock, kTokIfNotBlock);
    case Scan::Count: break;
  }
  return true;
}

// Program lines never change, so where a scan from a line stops is found once and
// remembered: a block skipped at 30 000 lines' distance costs what one at 10 does.
// Per scan and starting line: 0 not yet known, -1 the program ends first, else the line.
std::array<std::vector<int32_t>, static_cast<size_t>(Scan::Count)> g_scan_stops;

// The forward scan itself: the first line after `from` where the scan stops, or -1.
int32_t FindScanStop(Scan scan, int32_t from) {
  BlockDepth = 0;
  for (int32_t line = from + 1; line <= LineCount; ++line)
    if (ScanStops(scan, TokenAt(line))) return line;
  return -1;
}

// Where the scan from CurrentLine stops: remembered per line, or (MORVEN_CACHES=0)
// scanned every time.
int32_t ScanStop(Scan scan) {
  if (!CachesEnabled) return FindScanStop(scan, CurrentLine);
  std::vector<int32_t>& stops = g_scan_stops[static_cast<size_t>(scan)];
  if (stops.empty()) stops.assign(static_cast<size_t>(LineCount) + 1, 0);
  const auto from = static_cast<size_t>(CurrentLine);
  if (from >= stops.size()) return -1;  // past the last line: nothing follows
  if (stops[from] == 0) stops[from] = FindScanStop(scan, CurrentLine);
  return stops[from];
}

// Moves CurrentLine to where the scan from it stops, or raises `not_found` (the line
// then is the last, as a scan that ran to the program's end leaves it).
void ScanTo(Scan scan, int32_t not_found) {
  const int32_t stop = ScanStop(scan);
  BlockDepth = 0;
  if (stop < 0) {
    if (CurrentLine < LineCount) CurrentLine = LineCount;
    RunError(not_found, "");
  }
  CurrentLine = stop;
}

// A false conditional block: stop at its ENDIF, its ELSE, or an else-if whose own
// condition is true (never inverted).
void SkipConditionalBlock(int32_t not_found) {
  for (;;) {
    ScanTo(Scan::IfBranch, not_found);
    if (TokenAt(CurrentLine) != kTokElseIf) return;
    RestOfLine = LineText(CurrentLine).substr(1);
    if (ReadCondition()) return;
  }
}

void ConditionalBlock(bool enter_when) {
  LineHandled = true;
  EnterConditionalBlock(ReadCondition(), enter_when);
}

void Loop(bool run_when) {
  LineHandled = true;
  EnterLoop(ReadCondition(), run_when);
}

// The label key of a name: the name, ":" appended, upper case.
ShortString LabelKey(std::string_view name) {
  ShortString key(name);
  key.Append(':');
  UpperText(key);
  return key;
}

ShortString ReadLabelKey() {
  ReadArgument(' ', kKindString);
  return LabelKey(StringValue.View());
}

// The first line whose text after the token begins with the key (in upper case), or 0.
int32_t FindLabel(const ShortString& key) {
  for (int32_t n = 1; n <= LineCount; ++n) {
    std::string_view text = LineText(n);
    if (text.size() < 1u + key.length) continue;
    ShortString head(text.substr(1, key.length));
    UpperText(head);
    if (head.View() == key.View()) return n;
  }
  return 0;
}

// Where each label key was found (0: nowhere). Keys made at run time could be many, so
// the table stops growing at one entry per line (a program has no more labels) and
// then only misses.
std::unordered_map<std::string, int32_t> g_label_lines;

int32_t LabelLine(const ShortString& key) {
  if (!CachesEnabled) return FindLabel(key);
  const std::string text(key.View());
  if (auto found = g_label_lines.find(text); found != g_label_lines.end()) return found->second;
  const int32_t line = FindLabel(key);
  if (g_label_lines.size() <= static_cast<size_t>(LineCount)) g_label_lines.emplace(text, line);
  return line;
}

const bool g_control_flow_registered = OnProgramLoaded([] {
  for (auto& stops : g_scan_stops) stops.clear();
  g_label_lines.clear();
});

void JumpToLabel(const ShortString& key) {
  if (int32_t line = LabelLine(key)) {
    CurrentLine = line;
    return;
  }
  CurrentLine = LineCount;
  RunError(113, key.View());
}

void ReturnFromCall() {
  const CallFrame& frame = g_call_stack[CallDepth];
  if (Tracing(TraceChannel::kCalls))
    TraceEvent(TraceChannel::kCalls, "return to line " + std::to_string(frame.return_line + 1));
  CurrentLine = frame.return_line;
  IntVars.CutBack(frame.counts[0]);
  LongVars.CutBack(frame.counts[1]);
  StringVars.CutBack(frame.counts[2]);
  FloatVars.CutBack(frame.counts[3]);
  --CallDepth;
}

}  // namespace

int32_t LineOfLabel(std::string_view name) { return LabelLine(LabelKey(name)); }

void PushCallFrame() {
  if (CallDepth >= kMaxCallDepth) RunError(114, "");
  CallFrame& frame = g_call_stack[++CallDepth];
  frame.return_line = CurrentLine;
  frame.counts[0] = IntVars.Count();
  frame.counts[1] = LongVars.Count();
  frame.counts[2] = StringVars.Count();
  frame.counts[3] = FloatVars.Count();
}

void EnterConditionalBlock(bool condition, bool enter_when) {
  if (condition == enter_when) return;
  SkipConditionalBlock(enter_when ? 106 : 107);
}

void EnterLoop(bool condition, bool run_when) {
  if (WhileDepth >= kMaxWhileDepth) RunError(108, "");
  g_while_stack[++WhileDepth] = CurrentLine;
  if (condition == run_when) return;
  ScanTo(Scan::Wend, 109);
  --WhileDepth;
}

void IfTrueBlockCommand() { ConditionalBlock(true); }
void IfFalseBlockCommand() { ConditionalBlock(false); }

void ElseCommand() {
  LineHandled = true;
  ScanTo(Scan::EndIf, 107);
}

void WhileTrueCommand() { Loop(true); }
void WhileFalseCommand() { Loop(false); }

void WendCommand() {
  LineHandled = true;
  if (WhileDepth == 0) RunError(110, "");
  CurrentLine = g_while_stack[WhileDepth] - 1;
  --WhileDepth;
}

void JumpCommand() {
  LineHandled = true;
  JumpToLabel(ReadLabelKey());
}

void GosubCommand() {
  LineHandled = true;
  const ShortString key = ReadLabelKey();
  PushCallFrame();
  JumpToLabel(key);
  if (Tracing(TraceChannel::kCalls))
    TraceEventAt(TraceChannel::kCalls, g_call_stack[CallDepth].return_line,
                 "gosub " + QuotedForTrace(key.View()) + " to line " + std::to_string(CurrentLine + 1));
}

void ReturnCommand() {
  LineHandled = true;
  if (!RestOfLine.empty() && RestOfLine > std::string_view(" ")) {
    ReadArgument(' ', kKindAny);
    StoreRegistersInSlot(0);
    if (Tracing(TraceChannel::kCalls)) TraceEvent(TraceChannel::kCalls, "result " + SlotsForTrace(0, 0));
  }
  if (CallDepth == 0) RunError(111, "");
  ReturnFromCall();
}

void EndProcCommand() {
  LineHandled = true;
  if (CallDepth == 0) RunError(112, "");
  ReturnFromCall();
}

void ProcCommand() {
  LineHandled = true;
  ScanTo(Scan::EndProc, 115);
}

void CallUserProcedure() {
  LineHandled = true;
  ArgCount = 0;
  PushCallFrame();
  // The target line follows the token as two bytes, low byte first.
  auto byte_at = [](size_t i) { return i < RestOfLine.size() ? static_cast<uint8_t>(RestOfLine[i]) : 0; };
  int32_t target = byte_at(0) | (byte_at(1) << 8);
  RestOfLine.remove_prefix(RestOfLine.size() < 2 ? RestOfLine.size() : 2);
  CurrentLine = target;
  PassArguments();
  if (Tracing(TraceChannel::kCalls))
    TraceEventAt(TraceChannel::kCalls, g_call_stack[CallDepth].return_line,
                 "call L" + std::to_string(target) + " " + SlotsForTrace(1, ArgCount));
}

}  // namespace morven
