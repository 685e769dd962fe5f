/*
 * Starts programs with posix_spawnp and the runtime's environment, without waiting for them, and
 * records each child's pid in g_running. Every start first reaps children that have already ended,
 * so ended children do not pile up.
 */
#include "platform/posix/child_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace morven::platform {
namespace {

std::vector<pid_t> g_running;

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  CollectEndedPrograms();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  g_running.push_back(pid);
  return true;
}

void CollectEndedPrograms() {
  std::erase_if(g_running, [](pid_t pid) {
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs; a pid (reaped) or -1 (no longer our
    // child) drops the entry.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

uint64_t MonotonicMilliseconds() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

}  // namespace morven::platform
