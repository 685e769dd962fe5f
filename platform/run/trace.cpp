/*
 * Turns the MORVEN_TRACE channel list into the TraceMask bit set, opens the trace stream with a
 * large buffer and registers FlushTrace as an exit step. WriteTrace then prints one prefixed line
 * per call. It also stores the profile path and debug settings that StartAutomation passes on.
 */
#include "platform/run/trace.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/run/run_end.h"

namespace morven::platform {

// Bit i stands for kChannelNames[i]; it stays zero until StartTracing succeeds with a non-empty
// list.
uint32_t TraceMask = 0;

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(TraceChannel::kCount)> kChannelNames = {
    "lines", "calls", "vars", "errors", "messages", "gdi", "dbase", "sql", "sound", "process"};

FILE* g_out = nullptr;
std::string g_profile_path;
DebugSettings g_debug;
// Trace lines come in floods (a loop's statements): the output is buffered, and
// flushed at exit and before a box waits.
char g_buffer[1 << 16];

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Items are comma separated and trimmed of spaces and tabs, empty items are skipped and "all" sets
// every channel; "lines, gdi" sets bits 0 and 5, giving 0x21. The first unknown name is returned
// through unknown.
std::optional<uint32_t> MaskOf(std::string_view channels, std::string& unknown) {
  uint32_t mask = 0;
  while (!channels.empty()) {
    const size_t comma = channels.find(',');
    const std::string_view name = Trimmed(channels.substr(0, comma));
    channels = comma == std::string_view::npos ? std::string_view() : channels.substr(comma + 1);
    if (name.empty()) continue;
    if (name == "all") {
      // With ten names this is 0x3FF.
      mask = (1u << kChannelNames.size()) - 1;
      continue;
    }
    size_t i = 0;
    while (i < kChannelNames.size() && kChannelNames[i] != name) ++i;
    if (i == kChannelNames.size()) {
      unknown = std::string(name);
      return std::nullopt;
    }
    mask |= 1u << i;
  }
  return mask;
}

}  // namespace

std::string_view TraceChannelName(TraceChannel channel) { return kChannelNames[static_cast<size_t>(channel)]; }

std::optional<std::string> StartTracing(std::string_view channels, const std::string& file) {
  std::string unknown;
  const std::optional<uint32_t> mask = MaskOf(channels, unknown);
  if (!mask) {
    std::string known;
    for (std::string_view name : kChannelNames) known += std::string(known.empty() ? "" : ", ") + std::string(name);
    return "MORVEN_TRACE names no channel \"" + unknown + "\" (channels: " + known + ", or all)";
  }
  // A list of only commas or blanks yields mask 0: no stream is opened and TraceMask stays zero.
  if (*mask == 0) return std::nullopt;
  if (file.empty()) {
    g_out = stderr;
  } else {
    g_out = std::fopen(file.c_str(), "ab");
    if (g_out == nullptr) return "cannot open MORVEN_TRACE_FILE " + file + ": " + std::strerror(errno);
  }
  // setvbuf must come before any output on the stream; it makes even stderr fully buffered, hence
  // the FlushTrace exit step.
  std::setvbuf(g_out, g_buffer, _IOFBF, sizeof g_buffer);
  TraceMask = *mask;
  AddExitStep(FlushTrace);
  return std::nullopt;
}

void WriteTrace(TraceChannel channel, int32_t line, std::string_view text) {
  // Checks only that a stream is open, not TraceMask.
  if (g_out == nullptr) return;
  // Each line starts like "trace:lines:12: " and is followed by the text.
  std::fprintf(g_out, "trace:%s:%d: ", kChannelNames[static_cast<size_t>(channel)].data(), line);
  std::fwrite(text.data(), 1, text.size(), g_out);
  std::fputc('\n', g_out);
}

void FlushTrace() {
  if (g_out != nullptr) std::fflush(g_out);
}

const DebugSettings& DebugSession() { return g_debug; }

std::optional<std::string> StartDebugSession(std::string_view mode, DebugSettings settings) {
  if (mode == "cli") settings.mode = DebugMode::kCommandLine;
  else if (mode == "dap") settings.mode = DebugMode::kAdapter;
  else return "MORVEN_DEBUG must be cli or dap, not \"" + std::string(mode) + "\"";
  // Settings are stored only for a valid mode, and the mode field the caller passed is
  // overwritten.
  g_debug = std::move(settings);
  return std::nullopt;
}

const std::string& ProfileFilePath() { return g_profile_path; }
void SetProfileFilePath(std::string path) { g_profile_path = std::move(path); }

}  // namespace morven::platform
