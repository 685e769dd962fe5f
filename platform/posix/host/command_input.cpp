#include "platform/posix/host/command_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/posix/process/dynamic_library.h"

namespace morven::platform {
namespace {

// How long one wait for input lasts before `idle` runs again.
constexpr int kIdleMilliseconds = 30;

// The entry points of libedit's readline interface that take input a character at a
// time, so that the session can wait for input and the window system at once.
struct LineEditor {
  using LineHandler = void (*)(char* line);
  void (*callback_handler_install)(const char* prompt, LineHandler handler) = nullptr;
  void (*callback_read_char)() = nullptr;
  void (*callback_handler_remove)() = nullptr;
  int (*add_history)(const char* line) = nullptr;
};

DynamicLibrary g_library;
LineEditor g_editor;
bool g_editor_tried = false;

// libedit when standard input is a terminal and the library is there; else nullptr
// (then lines are read plainly).
const LineEditor* Editor() {
  if (!g_editor_tried) {
    g_editor_tried = true;
    std::string failure;
    if (isatty(STDIN_FILENO) && g_library.Load("libedit.so.2", failure)) {
      auto entry = [](const char* name) { return g_library.EntryPoint(name); };
      g_editor.callback_handler_install =
          reinterpret_cast<decltype(g_editor.callback_handler_install)>(entry("rl_callback_handler_install"));
      g_editor.callback_read_char =
          reinterpret_cast<decltype(g_editor.callback_read_char)>(entry("rl_callback_read_char"));
      g_editor.callback_handler_remove =
          reinterpret_cast<decltype(g_editor.callback_handler_remove)>(entry("rl_callback_handler_remove"));
      g_editor.add_history = reinterpret_cast<decltype(g_editor.add_history)>(entry("add_history"));
    }
  }
  const bool complete = g_editor.callback_handler_install != nullptr && g_editor.callback_read_char != nullptr &&
                        g_editor.callback_handler_remove != nullptr && g_editor.add_history != nullptr;
  return complete ? &g_editor : nullptr;
}

// Whether a call failed only because a non-blocking descriptor could not go on now.
bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// Waits until standard input is readable, running `idle` meanwhile; false when it
// cannot be waited for any more.
bool WaitForInput(const std::function<void()>& idle) {
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, kIdleMilliseconds);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (idle) idle();
  }
}

// The line libedit handed over (set by its handler).
std::optional<std::string> g_edited;
bool g_edited_done = false;

void TakeEditedLine(char* line) {
  g_edited_done = true;
  if (line == nullptr) {
    g_edited.reset();
    return;
  }
  g_edited = std::string(line);
  if (!g_edited->empty()) g_editor.add_history(line);
  std::free(line);
}

std::optional<std::string> ReadEdited(const LineEditor& editor, const std::string& prompt,
                                      const std::function<void()>& idle) {
  g_edited.reset();
  g_edited_done = false;
  editor.callback_handler_install(prompt.c_str(), TakeEditedLine);
  while (!g_edited_done) {
    if (!WaitForInput(idle)) break;
    editor.callback_read_char();
  }
  editor.callback_handler_remove();
  return g_edited;
}

// Up to `most` bytes of standard input, waiting for them when `wait` (`idle` runs
// meanwhile); an empty text when none are there, nothing at the end of the input.
std::optional<std::string> ReadSome(size_t most, bool wait, const std::function<void()>& idle) {
  if (wait) {
    if (!WaitForInput(idle)) return std::nullopt;
  } else {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return std::string();
    if (ready < 0) return std::nullopt;
  }
  std::string bytes(most, '\0');
  ssize_t got = 0;
  do {
    got = read(STDIN_FILENO, bytes.data(), most);
  } while (got < 0 && errno == EINTR);
  // A non-blocking input may have nothing after all: that is no end of it.
  if (got < 0 && WouldBlock()) return wait ? ReadSome(most, wait, idle) : std::string();
  if (got <= 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(got));
  return bytes;
}

// Without the editor: the prompt, then bytes up to the line end.
std::optional<std::string> ReadPlain(const std::string& prompt, const std::function<void()>& idle) {
  std::fputs(prompt.c_str(), stdout);
  std::fflush(stdout);
  std::string line;
  for (;;) {
    const std::optional<std::string> byte = ReadSome(1, true, idle);
    if (!byte) return line.empty() ? std::nullopt : std::optional<std::string>(line);
    if ((*byte)[0] == '\n') return line;
    if ((*byte)[0] != '\r') line += (*byte)[0];
  }
}

int g_protocol_out = STDOUT_FILENO;

}  // namespace

std::optional<std::string> ReadCommandLine(const std::string& prompt, const std::function<void()>& idle) {
  if (const LineEditor* editor = Editor()) return ReadEdited(*editor, prompt, idle);
  return ReadPlain(prompt, idle);
}

void KeepStandardOutputForProtocol() {
  g_protocol_out = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

namespace {

// Writes all of `data`, however few bytes each write takes. The client hands over the
// output, and it may be non-blocking (the flag belongs to the pipe, not to this end of
// it): a full pipe is waited for, never left with a part of a message, which would
// put the next message's bytes inside this one's body. Only a client that went away
// ends the writing.
void WriteAll(std::string_view data) {
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = write(g_protocol_out, data.data() + written, data.size() - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && WouldBlock()) {
      pollfd output{g_protocol_out, POLLOUT, 0};
      if (poll(&output, 1, -1) < 0 && errno != EINTR) return;
      continue;
    }
    return;
  }
}

// One message at a time reaches the output, header and body in one piece.
std::mutex g_writing;

std::string g_pending;                // of the message being read
std::optional<size_t> g_body_length;  // known once its headers are read

}  // namespace

std::optional<std::string> ReadProtocolMessage(bool wait, const std::function<void()>& idle, bool& ended) {
  for (;;) {
    if (!g_body_length) {
      const size_t end = g_pending.find("\r\n\r\n");
      if (end != std::string::npos) {
        const std::string headers = g_pending.substr(0, end);
        g_pending.erase(0, end + 4);
        const size_t at = headers.find("Content-Length:");
        g_body_length = at == std::string::npos ? 0 : std::strtoul(headers.c_str() + at + 15, nullptr, 10);
      }
    }
    if (g_body_length && g_pending.size() >= *g_body_length) {
      std::string body = g_pending.substr(0, *g_body_length);
      g_pending.erase(0, *g_body_length);
      g_body_length.reset();
      return body;
    }
    const size_t wanted = g_body_length ? *g_body_length - g_pending.size() : 1;
    std::optional<std::string> bytes = ReadSome(wanted, wait, idle);
    if (!bytes) {
      ended = true;
      return std::nullopt;
    }
    if (bytes->empty()) return std::nullopt;
    g_pending += *bytes;
  }
}

void WriteProtocolMessage(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message += body;
  const std::lock_guard<std::mutex> one_at_a_time(g_writing);
  WriteAll(message);
}

}  // namespace morven::platform
