#pragma once
// Line plans: a statement decoded once, at its first execution, and run from then on
// without reading its text again. The plan holds the statement's handler, its
// conditional prefix (its condition planned), and the reads the handler makes, planned
// (core/values/planned_reads.h) and handed to the handler as it asks for them. The
// handler is the one the text path runs, so the statement does exactly what it does
// there; a line whose reads cannot be planned (a command whose reads depend on what it
// finds, a call of a user procedure, text the reads would stop at with an error) keeps
// the text path. MORVEN_CACHES=0 turns plans off with the other caches.
namespace morven {

// Runs the current line from its plan, made on first use; false (nothing done) when the
// line keeps the text path.
bool RunLinePlan();

}  // namespace morven
