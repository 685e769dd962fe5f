#pragma once
// The trace channels' events from the interpreter and the subsystems
// (platform/run/trace.h): each line names the program line being run. Write an event
// only behind Tracing(channel), so that a channel that is off costs one test:
//
//   if (Tracing(TraceChannel::kDbase)) TraceEvent(TraceChannel::kDbase, "append #1 record 7");
#include <cstdint>
#include <string>
#include <string_view>

#include "core/listing/disassembly.h"
#include "platform/run/trace.h"

namespace morven {

using platform::TraceChannel;

inline bool Tracing(TraceChannel channel) { return platform::TraceOn(channel); }

// One event of the channel (`utf8` already in UTF-8), at the current program line.
void TraceEvent(TraceChannel channel, std::string_view utf8);
// The same at another line (a call's event at the calling line).
void TraceEventAt(TraceChannel channel, int32_t line, std::string_view utf8);

// Program text (Windows-1252) for a trace line: in double quotes, as UTF-8, with
// control bytes, quotes and backslashes escaped.
std::string QuotedForTrace(std::string_view text);

// A number for a trace line: an integer as its digits, a float in its shortest exact
// form.
std::string NumberForTrace(double value);

// A value in the registers' forms for a trace line, by its type (core/values/registers.h):
// strings quoted, integers and floats as numbers.
std::string ValueForTrace(uint8_t type, int32_t long_value, double float_value, std::string_view text);

// The listing of the loaded program, as `morven dis` writes it (made at first use).
const listing::Listing& ProgramListing();

// The value registers' forms kept in argument slots first..last (at most 15), as the
// calls trace writes a call's arguments: "(1, "Kunde", 2.5)".
std::string SlotsForTrace(int32_t first, int32_t last);

// A procedure as traces, profiles and the debugger name it: by its listing label, the
// line its call jumps to ("L23"); 0 is the top level, "main".
std::string ProcedureName(int32_t procedure_line);

// The listing's line of a program line (0 for none).
size_t ListingLineOf(int32_t line);

// The statement of program line `line` as `morven dis` writes it.
const std::string& ListedStatement(int32_t line);

}  // namespace morven
