#include "core/tracing/trace_events.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/values/registers.h"
#include "platform/codepage.h"

namespace morven {
namespace {

// The listing of the loaded program, made when a statement is first asked for.
std::optional<listing::Listing> g_listing;
const bool g_registered = OnProgramLoaded([] { g_listing.reset(); });

}  // namespace

const listing::Listing& ProgramListing() {
  if (!g_listing) {
    listing::Program program;
    std::copy_n(ProgramHeader.begin(), std::min(ProgramHeader.size(), program.header.size()), program.header.begin());
    for (int32_t n = 1; n <= LineCount; ++n) program.lines.emplace_back(LineText(n));
    g_listing = listing::ListingOf(program);
  }
  return *g_listing;
}

void TraceEvent(TraceChannel channel, std::string_view utf8) { platform::WriteTrace(channel, CurrentLine, utf8); }

void TraceEventAt(TraceChannel channel, int32_t line, std::string_view utf8) {
  platform::WriteTrace(channel, line, utf8);
}

std::string QuotedForTrace(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      platform::AppendUtf8(out, platform::Cp1252ToUnicode(byte));
    }
  }
  out += '"';
  return out;
}

std::string TextForTrace(std::string_view text) {
  std::string out;
  for (char c : text) platform::AppendUtf8(out, platform::Cp1252ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string NumberForTrace(double value) {
  if (!std::isfinite(value)) return value != value ? "nan" : value > 0 ? "inf" : "-inf";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ValueForTrace(uint8_t type, int32_t long_value, double float_value, std::string_view text) {
  switch (type) {
    case kTypeString: return QuotedForTrace(text);
    case kTypeFloat: return NumberForTrace(float_value);
    default: return std::to_string(long_value);
  }
}

const std::string& ListedStatement(int32_t line) {
  const listing::Listing& listing = ProgramListing();
  static const std::string kNone;
  if (line < 1 || static_cast<size_t>(line) >= listing.statements.size()) return kNone;
  return listing.statements[static_cast<size_t>(line)];
}

}  // namespace morven
