#include "core/program/shutdown.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/errors/run_error.h"
#include "platform/posix/host/diagnostics.h"
#include "platform/run/run_end.h"

namespace morven {
namespace {

struct Row {
  ShutdownPhase phase;
  const char* subsystem;  // named in the note when its step fails
  ReleaseStep release;
};

// Built on first use: rows are added from static objects of other files, in an
// order the language leaves open.
std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

// One step; nothing it throws may keep the later steps from running.
void RunStep(const Row& row) {
  try {
    row.release();
  } catch (const StatementAbandoned&) {
    // An error reported in the silent mode: it is in the error state, and nobody is
    // left to read that.
  } catch (const std::exception& e) {
    platform::Diagnose("releasing %s at the end: %s", row.subsystem, e.what());
  } catch (...) {
    platform::Diagnose("releasing %s at the end failed", row.subsystem);
  }
}

}  // namespace

ShutdownStep::ShutdownStep(ShutdownPhase phase, const char* subsystem, ReleaseStep release) {
  Rows().push_back(Row{phase, subsystem, release});
}

void Shutdown(int exit_code) {
  static bool started = false;
  // The step to run next. A step that ends the run again comes back here and goes on
  // after itself, so each step runs at most once and the later ones still run.
  static size_t next = 0;
  std::vector<Row>& rows = Rows();
  if (!started) {
    started = true;
    platform::NoteRunEnding();
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.phase < b.phase; });
  }
  while (next < rows.size()) RunStep(rows[next++]);
  platform::EndProcess(exit_code);
}

}  // namespace morven
