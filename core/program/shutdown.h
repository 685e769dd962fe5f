#pragma once
// The one shutdown of the runtime. Every way a run ends — the last line, the end
// command, a fatal error, a script that does not fit, quit, break and the host's
// signals — passes here.
//
// What the run holds is released by a table of steps, one row per subsystem, run in
// the order of the phases below. A subsystem adds its row from its own directory,
// with a ShutdownStep object defined next to its release function:
//
//   const ShutdownStep kTablesAtEnd{ShutdownPhase::CloseTables, "tables", CloseTablesAtEnd};
namespace morven {

// The order matters: what is written late depends on what is still there. A phase
// without a subsystem yet simply has no row.
enum class ShutdownPhase {
  EndPrintJob,            // an open print job is ended, so its pages are not lost
  CloseTables,            // open tables: header record count and end marker written
  CloseFiles,             // text and binary channels of the file slots
  ClosePorts,             // serial ports
  CloseOdbc,              // the ODBC connection
  StopSounds,             // tones, wave files, MIDI
  ReleaseDrawingObjects,  // the program's pens, brushes, fonts and bitmaps
  DestroyWindows,         // the main window and its contexts
  WriteProfile,           // the line profile of the run (MORVEN_PROFILE)
};

using ReleaseStep = void (*)();

// Registers one row. Define it as a namespace-scope object in the .cpp file of the
// release function: that file is linked whenever the subsystem is used, so the row
// cannot be dropped, and the table does not depend on static-initialisation order.
// Rows of the same phase must not depend on each other's order.
class ShutdownStep {
 public:
  ShutdownStep(ShutdownPhase phase, const char* subsystem, ReleaseStep release);
};

// Runs every step in phase order, each at most once, and ends the process through
// platform::EndProcess (the snapshots and the log's exit event come last). A step that
// ends the run again (a fatal error's box, say) goes on with the steps after it.
[[noreturn]] void Shutdown(int exit_code);

}  // namespace morven
