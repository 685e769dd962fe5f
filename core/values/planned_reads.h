#pragma once
// Planned reads. What reading an argument's text does is decided by its bytes, except
// for the values of variables and what functions compute; so a read is decoded once
// per program position: a literal's value, a variable's name and guard, an element's
// plan, or a call of a built-in function that always reads the same arguments
// (core/registration/fixed_argument_list.h) with its own arguments planned in turn.
//
// A planned call runs its function directly; when the function asks for an argument,
// the next planned read fills the registers, with the same separator, kind check,
// errors and warnings, at the same moment, as reading the text would, and RestOfLine
// is moved to where reading the text would have left it. A statement's handler is fed
// its planned reads the same way (core/program/line_plans.h).
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/values/argument_entries.h"

namespace morven {

struct PlannedCall;

// One read of an argument, decoded.
struct PlannedRead {
  // How this read is done (chosen by what the item is).
  void (*run)(PlannedRead& read, const char* text_end) = nullptr;
  char context = ' ';
  uint8_t kind = 0;
  PlannedCall* call = nullptr;  // a planned call of a built-in function, or nullptr for an item
  ArgumentEntry entry;          // the item
  std::string_view item;        // the item's text in the program
  uint16_t rest_before = 0;     // bytes of the read text from the read's start
  uint16_t rest_after = 0;      // bytes of the read text left after the read
};

// The reads being handed out, to a planned call's function or a planned statement's
// handler. A read is handed out only where RestOfLine stands at its beginning.
struct PlanFeed {
  PlannedRead* next = nullptr;
  PlannedRead* end = nullptr;
  const char* text_end = nullptr;  // RestOfLine ends here after each read
  bool statement = false;          // reads elsewhere read the text (a function: a fault)
  uint8_t code = 0;                // a function's code, for the fault message
};

// The feed being served; nullptr when reads read the text (also while an argument's
// own evaluation runs: an element's indexes read for themselves).
extern PlanFeed* ActivePlanFeed;

// ReadArgument while a feed is active: the next planned read.
void FeedPlannedArgument(char context, uint8_t kind);

// Runs the function call at the front of RestOfLine from its plan, made on first use;
// false (nothing done) when the call cannot be planned or the text is not the program's.
bool RunPlannedCall(char context);

// The kind a letter of a list of reads names (core/registration/fixed_argument_list.h).
uint8_t ReadKindOf(char letter);

// Plans one read of the text at the front of `rest` in `context` as `kind`, and moves
// `rest` past it as reading would move RestOfLine; false when the text path would stop
// there with an error.
bool PlanRead(std::string_view& rest, char context, uint8_t kind, PlannedRead& read);

// True when the read, in the list context ('p'), ends the list (ArgListEnd).
bool EndsList(const PlannedRead& read);
// True when it also ends it with a separator other than ",": a list of this one item
// joins to the item's text alone.
bool EndsListAlone(const PlannedRead& read);

// Keeps a statement's reads where they never move, until the next program is loaded.
PlannedRead* KeepReads(const std::vector<PlannedRead>& reads);

// Does a read as ReadArgument would; RestOfLine then ends at `text_end`.
inline void ReadPlanned(PlannedRead& read, const char* text_end) { read.run(read, text_end); }

// Hands a statement's planned reads to its handler while it exists. A read made where
// no planned read begins (an element's indexes, an else-if's condition on its own line,
// anything after the planned reads) reads the text.
class StatementFeed {
 public:
  StatementFeed(PlannedRead* first, uint8_t count, const char* text_end)
      : feed_{first, first + count, text_end, true, 0}, outer_(ActivePlanFeed) {
    ActivePlanFeed = &feed_;
  }
  ~StatementFeed() { ActivePlanFeed = outer_; }
  StatementFeed(const StatementFeed&) = delete;
  StatementFeed& operator=(const StatementFeed&) = delete;

 private:
  PlanFeed feed_;
  PlanFeed* outer_;
};

}  // namespace morven
