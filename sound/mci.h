#pragma once
// The runtime's MCI layer: command strings for wave files (device type "waveaudio")
// and MIDI files ("sequencer"), parsed by us and played on the sound timeline.
//
//   open FILE [type waveaudio|sequencer] [alias NAME]     -> the device id
//   play NAME [from MS] [to MS] [wait]
//   pause NAME   resume NAME   stop NAME
//   seek NAME to start|end|MS
//   status NAME mode|length|position|ready                -> playing, paused, stopped; ms; true
//   set NAME time format milliseconds|ms
//   close NAME|all
//
// Words compare without regard to case; "notify", "wait" and "shareable" are taken by
// every command. Positions are milliseconds on the runtime's clock. docs/sound.md
// lists the errors.
#include <cstdint>
#include <string>
#include <string_view>

namespace morven {

// Runs one command string (Windows-1252) and logs it; the error code (0 for success)
// and, in `result`, what the command returns.
uint32_t SendMciCommand(std::string_view command, std::string& result);

// Closes every device (the end of the run).
void CloseAllMciDevices();

}  // namespace morven
