// The shutdown table: rows run in phase order whatever order they were added in, a
// failing step does not keep the later ones from running, and a step that ends the
// run again does not loop. Each case ends a process, so each runs as a death test.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors/run_error.h"
#include "core/program/shutdown.h"
#include "platform/run/run_end.h"

namespace morven {
namespace {

std::string g_trace;

void StepP() { g_trace += 'P'; }
void StepT() { g_trace += 'T'; }
void StepF() { g_trace += 'F'; }
void StepW() { g_trace += 'W'; }
void StepAbandon() {
  g_trace += 'a';
  throw StatementAbandoned{};
}
void StepStd() {
  g_trace += 's';
  throw std::runtime_error("disk full");
}
void StepOther() {
  g_trace += 'o';
  throw 42;
}
void StepAgain() {
  g_trace += 'r';
  Shutdown(4);
}

// Runs before the exit event, after every step: the trace shows which steps ran, in
// which order, and how often.
void PrintTrace() { std::fprintf(stderr, "[%s]", g_trace.c_str()); }

struct Row {
  ShutdownPhase phase;
  const char* subsystem;
  ReleaseStep release;
};

struct Case {
  const char* name;
  std::vector<Row> rows;  // in the order they are added
  int exit_code;          // given to Shutdown
  int expected_code;
  const char* expected_stderr;  // a regular expression
};

void AddRowsAndShutDown(const Case& c) {
  platform::AddExitStep(PrintTrace);
  for (const Row& r : c.rows) ShutdownStep{r.phase, r.subsystem, r.release};
  Shutdown(c.exit_code);
}

TEST(ShutdownTest, RunsTheTableOnce) {
  const std::vector<Case> cases = {
      {"phase order, not the order rows were added",
       {{ShutdownPhase::DestroyWindows, "windows", StepW},
        {ShutdownPhase::CloseTables, "tables", StepT},
        {ShutdownPhase::EndPrintJob, "printing", StepP},
        {ShutdownPhase::CloseFiles, "files", StepF}},
       9,
       9,
       "^\\[PTFW\\]$"},
      {"a failing step does not stop the later ones",
       {{ShutdownPhase::DestroyWindows, "windows", StepW},
        {ShutdownPhase::CloseTables, "tables", StepAbandon},
        {ShutdownPhase::CloseFiles, "files", StepStd},
        {ShutdownPhase::StopSounds, "sound", StepOther}},
       255,
       255,
       "^morvrun: releasing files at the end: disk full\nmorvrun: releasing sound at the end failed\n\\[asoW\\]$"},
      {"a step that ends the run again goes on after itself",
       {{ShutdownPhase::EndPrintJob, "printing", StepP},
        {ShutdownPhase::CloseTables, "tables", StepAgain},
        {ShutdownPhase::DestroyWindows, "windows", StepW}},
       255,
       4,
       "^\\[PrW\\]$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(AddRowsAndShutDown(c), ::testing::ExitedWithCode(c.expected_code), c.expected_stderr);
  }
}

}  // namespace
}  // namespace morven
