#pragma once
// `morven check TABLE.DBF [INDEX.NDX ...] [--repair]`: verifies a dBase table and its
// indexes as files, without running a program. What is checked and repaired is in
// docs/dbase.md ("Checking and repairing tables").
namespace morven {

// argv[0] is "check". Exit code: 0 sound (or everything repaired), 1 problems remain,
// 2 a usage error.
int RunTableCheck(int argc, char** argv);

}  // namespace morven
