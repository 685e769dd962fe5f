/*
 * Formats the trace channels' events and the values they carry, and builds the listing that traces
 * and profiles refer to. Each event goes to platform::WriteTrace, tagged with a program line. The
 * helpers turn Windows-1252 text, doubles and register values into UTF-8 trace text. The listing
 * is built on the first ProgramListing call and dropped on each program load, so ListingLineOf and
 * ListedStatement read the loaded program's listing.
 */
#include "core/tracing/trace_events.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/values/registers.h"
#include "core/variables/variables.h"
#include "platform/codepage.h"

namespace morven {
namespace {

// The listing of the loaded program, made when a statement is first asked for.
std::optional<listing::Listing> g_listing;
// Clearing the listing on each load makes the next ProgramListing call rebuild it from the new
// program.
const bool g_registered = OnProgramLoaded([] { g_listing.reset(); });

}  // namespace

const listing::Listing& ProgramListing() {
  if (!g_listing) {
    listing::Program program;
    // Only the shorter of the two headers' sizes is copied, so a longer ProgramHeader is cut
    // short.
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
    // Control bytes, DEL, quotes and backslashes become \xNN, so a tab (0x09) is written as \x09;
    // every other byte is mapped through Windows-1252 into UTF-8.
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

std::string NumberForTrace(double value) {
  // NaN is the only value unequal to itself.
  if (!std::isfinite(value)) return value != value ? "nan" : value > 0 ? "inf" : "-inf";
  char text[32];
  // to_chars with no format gives the shortest text that reads back as the same double: 2.5 gives
  // "2.5" and 3.0 gives "3".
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

std::string SlotsForTrace(int32_t first, int32_t last) {
  std::string text = "(";
  // The loop stops at slot 15 whatever `last` is: first 3 and last 20 write slots 3 to 15.
  for (int32_t i = first; i <= last && i < 16; ++i) {
    if (i > first) text += ", ";
    text += ValueForTrace(ArgSlots.types[i], ArgSlots.longs[i], ArgSlots.floats[i], ArgSlots.strings[i].View());
  }
  return text + ")";
}

std::string ProcedureName(int32_t procedure_line) {
  return procedure_line == 0 ? std::string("main") : "L" + std::to_string(procedure_line);
}

size_t ListingLineOf(int32_t line) {
  const std::vector<size_t>& lines = ProgramListing().listing_lines;
  return line >= 1 && static_cast<size_t>(line) < lines.size() ? lines[static_cast<size_t>(line)] : 0;
}

const std::string& ListedStatement(int32_t line) {
  const listing::Listing& listing = ProgramListing();
  // A static empty string lets lines out of range still return a reference.
  static const std::string kNone;
  if (line < 1 || static_cast<size_t>(line) >= listing.statements.size()) return kNone;
  return listing.statements[static_cast<size_t>(line)];
}

}  // namespace morven
