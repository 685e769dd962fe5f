#pragma once
// The input of a debugger session. On the host's terminal: one line at a time,
// with line editing and history (libedit, loaded at the first line) when standard
// input is a terminal, read plainly otherwise (a pipe, a batch of commands). While no
// input is there, `idle` runs every few milliseconds, so that the program's windows
// keep repainting and answering the window system while it is stopped.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morven::platform {

// The next line (without its line end), or nothing at the end of the input.
std::optional<std::string> ReadCommandLine(const std::string& prompt, const std::function<void()>& idle);

// A protocol on standard input and output (the Debug Adapter Protocol). Standard
// output is kept for it: what else the run writes there goes to standard error.
void KeepStandardOutputForProtocol();
// The body of the next message framed as the protocol frames them ("Content-Length: N"
// headers, an empty line, N bytes), waiting for it when `wait` (`idle` runs while
// waiting); an empty optional when none is there yet; `ended` when the input ended.
// Headers are read byte by byte and the body to its length, so nothing behind a message
// is taken from standard input: another program may go on reading it.
std::optional<std::string> ReadProtocolMessage(bool wait, const std::function<void()>& idle, bool& ended);
// Writes one message with its framing, whole: header and body in one piece, one
// message at a time, however the output takes them.
void WriteProtocolMessage(std::string_view body);

}  // namespace morven::platform
